// One run of the benchmark: makes the profile sets, measures the program on
// them against its floors, a bare window and ExifTool, and prints the table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "bench/childprocess.h"
#include "bench/profileset.h"
#include "bench/resulttable.h"
#include "bench/samples.h"

class BenchmarkRun
{
public:
    explicit BenchmarkRun(int repetitions);
    ~BenchmarkRun();

    // 0 when every target was met.
    int run();

private:
    bool makeSets();
    void measureFloors(const ProfileSet &set);
    void measureWindow(const ProfileSet &set, bool interactive);
    void measureBareWindow();
    void measurePeer(const ProfileSet &set);
    ResultTable table() const;

    std::map<std::string, std::string> environmentFor(const ProfileSet *set) const;
    std::string sibling(const char *program) const;
    // The median of a figure; -1 when it was not measured.
    double median(const std::string &figure) const;

    int m_repetitions;
    QTemporaryDir m_runtime; // the children's runtime folder
    std::unique_ptr<ProfileSet> m_s1;
    std::unique_ptr<ProfileSet> m_s2;
    std::unique_ptr<ProfileSet> m_growth1k;
    std::unique_ptr<ProfileSet> m_growth30k;
    std::map<std::string, Samples> m_samples;
};
