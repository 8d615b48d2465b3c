// Runs a program as a child process with a changed environment, collects its
// standard output line by line and times it from just before the spawn: to its
// first line and to its exit.
#pragma once

#include <map>
#include <string>
#include <vector>

class ChildProcess
{
public:
    struct Result
    {
        bool exitedCleanly = false; // ran and exited with status 0
        double firstLineSeconds = -1;
        double exitSeconds = -1;
        std::vector<std::string> lines;

        // The numbers after `key` on the lines that start with it.
        std::vector<double> values(const std::string &key) const;
    };

    static Result run(const std::vector<std::string> &arguments,
                      const std::map<std::string, std::string> &environment = {});
};
