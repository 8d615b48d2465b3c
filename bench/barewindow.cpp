// The bare Qt program that the program's start-up and memory are measured
// against: one empty window, built like the program. Prints "painted" and its
// peak resident memory once the window is on screen, then quits.
#include <cstdio>

#include <QApplication>
#include <QWidget>

#include "bench/firstpaint.h"
#include "bench/residentmemory.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    FirstPaint watcher([&window](const QWidget *painted) { return painted == &window; },
                       [](QWidget *) {
                           std::printf("painted\npeak-kB %ld\n", ResidentMemory::peakKilobytes());
                           std::fflush(stdout);
                           QCoreApplication::quit();
                       },
                       &app);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
