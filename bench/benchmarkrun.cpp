/*
 * Drives the benchmark: run writes four profile sets, measures the two floors in this process,
 * then starts the program, a bare window and ExifTool as child processes and collects each timing
 * into Samples keyed by figure name. table turns the medians into figures and targets, each target
 * a ratio or difference of medians held against a limit. A figure never measured has median -1,
 * and any ratio built on it stays -1. Children draw offscreen in a shared runtime folder and, when
 * a set is given, get that set's own home, data and config folders.
 */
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

// Keys join the step and the set's label, so floor_read on S1 becomes floor_read(S1); table
// rebuilds the same keys to find the samples.
std::string figure(const char *what, const ProfileSet &set)
{
    return std::string(what) + '(' + set.label().toStdString() + ')';
}

// S1: large and small profiles over few cameras; the others many small ones.
const ProfileSet::Shape S1Shape { 1000, 40, 2, 1 << 20, 2 << 10, 50 << 10 };
// Every small set has 200 cameras and profiles of 10 << 10 to 30 << 10 bytes, which run's printout
// calls 10 to 30 KB; only the count differs.
ProfileSet::Shape smallSet(int count)
{
    return { count, 200, 0, 0, 10 << 10, 30 << 10 };
}

// Bare-window figures belong to no set, so their keys are fixed strings shared by the measuring
// and the table.
const char BareStartup[] = "start-up(bare window)";
const char BareMemory[] = "memory(bare window)";

} // namespace

BenchmarkRun::BenchmarkRun(int repetitions) : m_repetitions(repetitions) {}

BenchmarkRun::~BenchmarkRun() = default;

int BenchmarkRun::run()
{
    // Without all four sets nothing can be measured, so the run ends with status 2, as a usage
    // error does.
    if (!makeSets())
        return 2;
    for (const ProfileSet *set : { m_s1.get(), m_s2.get() })
        measureFloors(*set);
    measureBareWindow();
    // Only S2 runs interactively, so keystroke and sort figures exist for S2 alone, which is where
    // table reads them.
    measureWindow(*m_s1, false);
    measureWindow(*m_s2, true);
    // The growth sets feed only the comparison of reload time per profile.
    measureWindow(*m_growth1k, false);
    measureWindow(*m_growth30k, false);
    measurePeer(*m_s1);
    const ResultTable results = table();
    std::printf("DNG Velmora at scale. S1: %d profiles, half about 1 MB, half 2 to 50 KB, 40 "
                "cameras; S2: %d profiles of 10 to 30 KB, 200 cameras; half of each enabled.\n",
                m_s1->count(), m_s2->count());
    results.print(stdout);
    std::fflush(stdout);
    return results.allMet() ? 0 : 1;
}

bool BenchmarkRun::makeSets()
{
    const Clock::time_point start = Clock::now();
    std::fprintf(stderr, "Writing the profile sets...\n");
    m_s1 = std::make_unique<ProfileSet>();
    m_s2 = std::make_unique<ProfileSet>();
    m_growth1k = std::make_unique<ProfileSet>();
    m_growth30k = std::make_unique<ProfileSet>();
    if (!m_s1->create(QStringLiteral("S1"), S1Shape)
        || !m_s2->create(QStringLiteral("S2"), smallSet(10000))
        || !m_growth1k->create(QStringLiteral("1k"), smallSet(1000))
        || !m_growth30k->create(QStringLiteral("30k"), smallSet(30000)))
        return false;
    std::fprintf(stderr, "%.0f MB written in %.1f s\n",
                 double(m_s1->totalBytes() + m_s2->totalBytes() + m_growth1k->totalBytes()
                        + m_growth30k->totalBytes())
                     / 1e6,
                 secondsSince(start));
    return true;
}

void BenchmarkRun::measureFloors(const ProfileSet &set)
{
    const std::vector<std::string> folders { set.activeFolder().toStdString(),
                                             set.disabledFolder().toStdString() };
    // operator[] creates the sample list on first use; the reference stays valid because std::map
    // never moves its nodes.
    Samples &read = m_samples[figure("floor_read", set)];
    for (int i = 0; i < m_repetitions; ++i) {
        const Clock::time_point start = Clock::now();
        // A short count is reported but still timed, so the figure stays in the table.
        if (FloorRead::readFolders(folders) != set.count())
            std::fprintf(stderr, "floor_read: not every profile of %s was read\n",
                         qPrintable(set.label()));
        read.add(secondsSince(start));
    }
    // One list widget serves every repetition; each fill empties it first.
    FloorFill floor;
    const std::vector<FloorFill::Row> rows = FloorFill::rowsLike(set.count());
    Samples &fill = m_samples[figure("floor_fill", set)];
    for (int i = 0; i < m_repetitions; ++i)
        fill.add(floor.fill(rows));
}

// Each repetition is a process of its own: the program started on the set,
// its start-up timed to the first paint of the main window, then reloads
// (and changes of the search text and sorts by heading) timed inside it,
// then its peak memory.
void BenchmarkRun::measureWindow(const ProfileSet &set, bool interactive)
{
    std::fprintf(stderr, "Measuring the main window on %s...\n", qPrintable(set.label()));
    const std::string count = std::to_string(m_repetitions);
    for (int i = 0; i < m_repetitions; ++i) {
        // The first argument is the repetition count; the other two are that same count for
        // interactive runs and 0 otherwise.
        const ChildProcess::Result run = ChildProcess::run(
            { sibling("velmora_bench_window"), count, interactive ? count : "0", interactive ? count : "0" },
            environmentFor(&set));
        const std::vector<double> rows = run.values("rows");
        // A run counts only when it exited with status 0 and its first line is painted, since its
        // firstLineSeconds is taken as the start-up time.
        if (!run.exitedCleanly || run.lines.empty() || run.lines.front() != "painted") {
            std::fprintf(stderr, "the program did not come up and measure on %s\n",
                         qPrintable(set.label()));
            // One failed repetition ends the measuring of this set; samples already added stay.
            return;
        }
        // The first and the last rows value must both equal the set's count, so the first and the
        // last reload each showed the whole set.
        if (rows.empty() || rows.front() != set.count() || rows.back() != set.count()) {
            std::fprintf(stderr, "the main window did not show every profile of %s\n",
                         qPrintable(set.label()));
            return;
        }
        m_samples[figure("start-up", set)].add(run.firstLineSeconds);
        for (double seconds : run.values("reload"))
            m_samples[figure("reload", set)].add(seconds);
        for (const char *step : { "keystroke", "sort-name", "sort-created" }) {
            for (double seconds : run.values(step))
                m_samples[figure(step, set)].add(seconds);
        }
        // peak-kB values are kilobytes; dividing by 1024 stores megabytes, the unit the table
        // prints.
        for (double kilobytes : run.values("peak-kB"))
            m_samples[figure("memory", set)].add(kilobytes / 1024);
    }
}

void BenchmarkRun::measureBareWindow()
{
    for (int i = 0; i < m_repetitions; ++i) {
        const ChildProcess::Result bare =
            ChildProcess::run({ sibling("velmora_barewindow") }, environmentFor(nullptr));
        // firstLineSeconds stays -1 when the child printed no line at all.
        if (!bare.exitedCleanly || bare.firstLineSeconds < 0) {
            std::fprintf(stderr, "the bare window did not come up\n");
            return;
        }
        m_samples[BareStartup].add(bare.firstLineSeconds);
        for (double kilobytes : bare.values("peak-kB"))
            m_samples[BareMemory].add(kilobytes / 1024);
    }
}

void BenchmarkRun::measurePeer(const ProfileSet &set)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    // Without ExifTool the peer figure has no samples, so its median and its ratio are -1.
    if (exiftool.isEmpty()) {
        std::fprintf(stderr, "exiftool is not installed (package libimage-exiftool-perl)\n");
        return;
    }
    for (int i = 0; i < m_repetitions; ++i) {
        // -T makes ExifTool print one tab-separated line per file, so the line count must equal
        // the profile count.
        const ChildProcess::Result peer = ChildProcess::run(
            { exiftool.toStdString(), "-fast", "-T", "-UniqueCameraModel", "-ProfileName",
              "-CalibrationIlluminant1", "-CalibrationIlluminant2", set.activeFolder().toStdString(),
              set.disabledFolder().toStdString() });
        if (!peer.exitedCleanly || int(peer.lines.size()) != set.count()) {
            std::fprintf(stderr, "exiftool failed on %s\n", qPrintable(set.label()));
            return;
        }
        // The whole process time to exit is taken, ExifTool's own start-up included.
        m_samples[figure("exiftool", set)].add(peer.exitSeconds);
    }
}

ResultTable BenchmarkRun::table() const
{
    // A ratio of medians; -1 when a part is missing.
    const auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1 : a / b; };
    // Converts a median in seconds to milliseconds and keeps -1 as missing.
    const auto ms = [this](const std::string &name) {
        const double seconds = median(name);
        return seconds < 0 ? -1 : seconds * 1000;
    };
    ResultTable table;
    for (const ProfileSet *set : { m_s1.get(), m_s2.get() }) {
        const std::string read = figure("floor_read", *set);
        const std::string fill = figure("floor_fill", *set);
        const std::string reload = figure("reload", *set);
        table.figure(read, ms(read), "ms");
        table.figure(fill, ms(fill), "ms");
        table.figure(reload, ms(reload), "ms");
        // The floor is the sum of both floor medians; a 30 ms reload against 10 + 5 ms gives a
        // ratio of 2, exactly at the limit.
        const double floor = ms(read) < 0 || ms(fill) < 0 ? -1 : ms(read) + ms(fill);
        // The fourth argument is false where the description asks for at most the limit, and true
        // only for the ExifTool target below.
        table.target(reload + " / (floor_read + floor_fill)", ratio(ms(reload), floor), 2, false,
                     reload + " <= 2 x (" + read + " + " + fill + ")");
    }
    const std::string keystroke = figure("keystroke", *m_s2);
    const std::string fill2 = figure("floor_fill", *m_s2);
    table.figure(keystroke, ms(keystroke), "ms");
    // The keystroke is held against a fill of the list with the same rows, both on S2.
    table.target(keystroke + " / " + fill2, ratio(ms(keystroke), ms(fill2)), 2, false,
                 keystroke + " <= 2 x " + fill2);

    const std::string sortName = figure("sort-name", *m_s2);
    const std::string sortCreated = figure("sort-created", *m_s2);
    table.figure(sortName, ms(sortName), "ms");
    table.figure(sortCreated, ms(sortCreated), "ms");
    table.target(sortCreated + " / " + sortName, ratio(ms(sortCreated), ms(sortName)), 2, false,
                 sortCreated + " <= 2 x " + sortName);

    const std::string startup = figure("start-up", *m_s1);
    const std::string reload1 = figure("reload", *m_s1);
    table.figure(BareStartup, ms(BareStartup), "ms");
    table.figure(startup, ms(startup), "ms");
    // Start-up beyond the bare window's, per reload: 400 ms start-up, 100 ms bare and 250 ms
    // reload give (400 - 100) / 250 = 1.2, within 1.5.
    table.target("(" + startup + " - bare) / " + reload1,
                 ms(startup) < 0 || ms(BareStartup) < 0 ? -1 : ratio(ms(startup) - ms(BareStartup), ms(reload1)),
                 1.5, false, startup + " <= start-up(bare window) + 1.5 x " + reload1);

    // Memory samples are already in megabytes, so the plain median is used rather than ms.
    table.figure(BareMemory, median(BareMemory), "MB");
    for (const auto &[set, limit] : { std::pair { m_s1.get(), 30.0 }, std::pair { m_s2.get(), 60.0 } }) {
        const std::string memory = figure("memory", *set);
        // Added memory is the program's median less the bare window's; S1 may add 30 MB and S2 60
        // MB.
        const double added = median(memory) < 0 || median(BareMemory) < 0 ? -1 : median(memory) - median(BareMemory);
        table.figure(memory, median(memory), "MB");
        table.target(memory + " - bare, MB", added, limit, false,
                     memory + " <= memory(bare window) + " + std::to_string(int(limit)) + " MB");
    }

    const std::string peer = figure("exiftool", *m_s1);
    table.figure(peer, ms(peer), "ms");
    // ExifTool must take at least 20 reloads; 2000 ms against 80 ms gives 25 and meets it.
    table.target(peer + " / " + reload1, ratio(ms(peer), ms(reload1)), 20, true,
                 peer + " >= 20 x " + reload1);

    // Per-profile reload for 1000, 10000 and 30000 profiles: milliseconds times 1000 over the
    // count gives microseconds, so 150 ms over 1000 profiles is 150 us.
    double perProfile[3] = { -1, -1, -1 };
    const ProfileSet *growth[3] = { m_growth1k.get(), m_s2.get(), m_growth30k.get() };
    for (int i = 0; i < 3; ++i) {
        const double total = ms(figure("reload", *growth[i]));
        perProfile[i] = total < 0 ? -1 : total * 1000 / growth[i]->count();
        table.figure("reload per profile(" + std::to_string(growth[i]->count()) + ")",
                     perProfile[i], "us");
    }
    // Only the 30000 and the 1000 sets are compared; the 10000 figure is shown but not checked.
    table.target("per profile at 30000 / at 1000", ratio(perProfile[2], perProfile[0]), 1.3, false,
                 "reload per profile at 30000 <= 1.3 x at 1000");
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
        // With a set the child gets that set's home, data and config folders; the bare window
        // keeps the inherited ones.
        environment["HOME"] = set->home().toStdString();
        environment["XDG_DATA_HOME"] = set->dataFolder().toStdString();
        environment["XDG_CONFIG_HOME"] = set->configFolder().toStdString();
    }
    return environment;
}

std::string BenchmarkRun::sibling(const char *program) const
{
    // Helper programs are looked for beside the benchmark's own executable.
    return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program))
        .toStdString();
}

double BenchmarkRun::median(const std::string &figure) const
{
    const auto found = m_samples.find(figure);
    return found == m_samples.end() ? -1 : found->second.median();
}
