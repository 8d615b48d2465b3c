#include "bench/benchmarkrun.h"

#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QStandardPaths>

#include "bench/floorfill.h"
#include "bench/floorread.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string name(const char *figure, const ProfileSet &set)
{
    return std::string(figure) + '(' + set.label().toStdString() + ')';
}

// S1: large and small profiles over few cameras; S2: many small ones.
const ProfileSet::Shape S1Shape { 1000, 40, 2, 1 << 20, 2 << 10, 50 << 10 };
ProfileSet::Shape smallSet(int count)
{
    return { count, 200, 0, 0, 10 << 10, 30 << 10 };
}

} // namespace

BenchmarkRun::BenchmarkRun(int repetitions) : m_repetitions(repetitions) {}

BenchmarkRun::~BenchmarkRun() = default;

int BenchmarkRun::run()
{
    if (!makeSets())
        return 2;
    for (const ProfileSet *set : { m_s1.get(), m_s2.get() })
        measureFloors(*set);
    measureBareWindow();
    measurePeer(*m_s1);
    const ResultTable results = table();
    std::printf("DNG Velmora at scale. S1: %d profiles, half about 1 MB, half 2 to 50 KB, 40 "
                "cameras; S2: %d profiles of 10 to 30 KB, 200 cameras; half of each enabled.\n",
                m_s1->count(), m_s2->count());
    results.print(stdout);
    return results.allMet() ? 0 : 1;
}

bool BenchmarkRun::makeSets()
{
    const Clock::time_point start = Clock::now();
    std::fprintf(stderr, "Writing the profile sets...\n");
    m_s1 = std::make_unique<ProfileSet>();
    m_s2 = std::make_unique<ProfileSet>();
    if (!m_s1->create(QStringLiteral("S1"), S1Shape) || !m_s2->create(QStringLiteral("S2"), smallSet(10000)))
        return false;
    std::fprintf(stderr, "S1: %d profiles, %.0f MB; S2: %d profiles, %.0f MB (%.1f s)\n",
                 m_s1->count(), double(m_s1->totalBytes()) / 1e6, m_s2->count(),
                 double(m_s2->totalBytes()) / 1e6, secondsSince(start));
    return true;
}

void BenchmarkRun::measureFloors(const ProfileSet &set)
{
    const std::vector<std::string> folders { set.activeFolder().toStdString(),
                                             set.disabledFolder().toStdString() };
    Samples &read = m_samples[name("floor_read", set)];
    for (int i = 0; i < m_repetitions; ++i) {
        const Clock::time_point start = Clock::now();
        if (FloorRead::readFolders(folders) != set.count())
            std::fprintf(stderr, "floor_read: not every profile of %s was read\n",
                         qPrintable(set.label()));
        read.add(secondsSince(start));
    }
    FloorFill floor;
    const std::vector<FloorFill::Row> rows = FloorFill::rowsLike(set.count());
    Samples &fill = m_samples[name("floor_fill", set)];
    for (int i = 0; i < m_repetitions; ++i)
        fill.add(floor.fill(rows));
}

void BenchmarkRun::measureBareWindow()
{
    for (int i = 0; i < m_repetitions; ++i) {
        const ChildProcess::Result bare =
            ChildProcess::run({ sibling("velmora_barewindow") }, environmentFor(nullptr));
        if (!bare.exitedCleanly || bare.firstLineSeconds < 0) {
            std::fprintf(stderr, "the bare window did not come up\n");
            return;
        }
        m_samples["start-up(bare window)"].add(bare.firstLineSeconds);
        m_samples["memory(bare window)"].add(bare.value("peak-kB") / 1024);
    }
}

void BenchmarkRun::measurePeer(const ProfileSet &set)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty()) {
        std::fprintf(stderr, "exiftool is not installed (package libimage-exiftool-perl)\n");
        return;
    }
    for (int i = 0; i < m_repetitions; ++i) {
        const ChildProcess::Result peer = ChildProcess::run(
            { exiftool.toStdString(), "-fast", "-T", "-UniqueCameraModel", "-ProfileName",
              "-CalibrationIlluminant1", "-CalibrationIlluminant2", set.activeFolder().toStdString(),
              set.disabledFolder().toStdString() });
        if (!peer.exitedCleanly || int(peer.lines.size()) != set.count()) {
            std::fprintf(stderr, "exiftool failed on %s\n", qPrintable(set.label()));
            return;
        }
        m_samples[name("exiftool", set)].add(peer.exitSeconds);
    }
}

ResultTable BenchmarkRun::table() const
{
    ResultTable table;
    for (const ProfileSet *set : { m_s1.get(), m_s2.get() }) {
        table.figure(name("floor_read", *set), ms(name("floor_read", *set)), "ms");
        table.figure(name("floor_fill", *set), ms(name("floor_fill", *set)), "ms");
    }
    table.figure("start-up(bare window)", ms("start-up(bare window)"), "ms");
    const auto memory = m_samples.find("memory(bare window)");
    table.figure("memory(bare window)", memory == m_samples.end() ? -1 : memory->second.median(), "MB");
    table.figure(name("exiftool", *m_s1), ms(name("exiftool", *m_s1)), "ms");
    table.note("Medians of " + std::to_string(m_repetitions)
               + " repetitions; every file in the page cache.");
    return table;
}

std::map<std::string, std::string> BenchmarkRun::environmentFor(const ProfileSet *set) const
{
    std::map<std::string, std::string> environment {
        { "QT_QPA_PLATFORM", "offscreen" }, { "XDG_RUNTIME_DIR", m_runtime.path().toStdString() }
    };
    if (set) {
        environment["HOME"] = set->home().toStdString();
        environment["XDG_DATA_HOME"] = set->dataFolder().toStdString();
        environment["XDG_CONFIG_HOME"] = set->configFolder().toStdString();
    }
    return environment;
}

std::string BenchmarkRun::sibling(const char *program) const
{
    return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program))
        .toStdString();
}

double BenchmarkRun::ms(const std::string &figure) const
{
    const auto found = m_samples.find(figure);
    return found == m_samples.end() || found->second.empty() ? -1 : found->second.median() * 1000;
}
