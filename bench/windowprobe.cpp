#include "bench/windowprobe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include "bench/firstpaint.h"
#include "bench/residentmemory.h"

namespace {

constexpr int PatienceMilliseconds = 60000;

// Seconds that `work` takes, with the events it leaves behind (the list takes
// new rows into its view from the event loop).
template<typename Work>
double timed(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void print(const char *key, double value)
{
    std::printf("%s %.9g\n", key, value);
    std::fflush(stdout);
}

QAction *menuEntry(const QString &name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        for (QAction *action : widget->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

// Counts the times the list is emptied, to tell a rebuild from a no-op.
class RebuildCounter : public QObject
{
public:
    explicit RebuildCounter(QAbstractItemModel *model) : QObject(model)
    {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++emptied; });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++emptied; });
    }
    int emptied = 0;
};

// Installed as the application object comes up, before the program's own
// start-up goes on.
void installProbe()
{
    const QStringList arguments = QCoreApplication::arguments();
    const int reloads = arguments.size() > 1 ? arguments[1].toInt() : 0;
    const int keystrokes = arguments.size() > 2 ? arguments[2].toInt() : 0;
    new WindowProbe(reloads, keystrokes, QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

WindowProbe::WindowProbe(int reloads, int keystrokes, QObject *parent)
    : QObject(parent), m_reloads(reloads), m_keystrokes(keystrokes)
{
    new FirstPaint([](const QWidget *window) { return window->inherits("VelmoraWindow"); },
                   [this](QWidget *window) {
                       std::printf("painted\n");
                       std::fflush(stdout);
                       const bool measured = measure(*window);
                       print("peak-kB", double(ResidentMemory::peakKilobytes()));
                       if (!measured)
                           std::exit(1);
                       QCoreApplication::quit();
                   },
                   this);
    QTimer::singleShot(PatienceMilliseconds, this, [] {
        std::fprintf(stderr, "the main window did not show\n");
        std::exit(1);
    });
}

bool WindowProbe::measure(QWidget &window)
{
    auto *list = window.findChild<QTableView *>(QStringLiteral("ProfileList"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("Filter"));
    QAction *reload = menuEntry(QStringLiteral("FileReload"));
    if (!list || !list->model() || !search || !reload) {
        std::fprintf(stderr, "the main window lacks its list, search field or Reload entry\n");
        return false;
    }
    QCoreApplication::processEvents();
    print("rows", list->model()->rowCount());
    RebuildCounter rebuilds(list->model());
    const auto rebuilt = [&rebuilds](const char *what, auto step) {
        const int before = rebuilds.emptied;
        print(what, timed(step));
        if (rebuilds.emptied > before)
            return true;
        std::fprintf(stderr, "%s did not rebuild the list\n", what);
        return false;
    };
    for (int i = 0; i < m_reloads; ++i) {
        if (!rebuilt("reload", [reload] { reload->trigger(); }))
            return false;
    }
    // Each change shows every profile again: all names hold an "x".
    for (int i = 0; i < m_keystrokes; ++i) {
        const QString text = i % 2 ? QString() : QStringLiteral("x");
        if (!rebuilt("keystroke", [search, &text] { search->setText(text); }))
            return false;
    }
    print("rows", list->model()->rowCount());
    return true;
}
