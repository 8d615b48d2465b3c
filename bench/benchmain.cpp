// The benchmark of the profile list at scale:
//   velmora_bench [repetitions]
// Prints one table of figures and ratios and a line per target; exits 0 when
// every target was met.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/benchmarkrun.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5;
    if (repetitions < 1) {
        std::fprintf(stderr, "usage: velmora_bench [repetitions]\n");
        return 2;
    }
    return BenchmarkRun(repetitions).run();
}
