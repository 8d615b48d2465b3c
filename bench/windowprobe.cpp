#include "bench/windowprobe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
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

// Counts the times the list is emptied and sorted, to tell a rebuild or a
// sort from a no-op.
class ListChanges : public QObject
{
public:
    explicit ListChanges(QAbstractItemModel *model) : QObject(model)
    {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++emptied; });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++emptied; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { ++sorted; });
    }
    int emptied = 0;
    int sorted = 0;
};

// The column under the heading `text`; -1 when no heading shows it.
int headingColumn(const QAbstractItemModel &model, const QString &text)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == text)
            return column;
    }
    return -1;
}

// A click in the middle of a column's heading, as the mouse makes it.
void clickHeading(QHeaderView &heading, int column)
{
    const QPoint at(heading.sectionViewportPosition(column) + heading.sectionSize(column) / 2,
                    heading.height() / 2);
    const QPoint global = heading.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(heading.viewport(), &press);
    QCoreApplication::sendEvent(heading.viewport(), &release);
}

// Installed as the application object comes up, before the program's own
// start-up goes on.
void installProbe()
{
    const QStringList arguments = QCoreApplication::arguments();
    const int reloads = arguments.size() > 1 ? arguments[1].toInt() : 0;
    const int keystrokes = arguments.size() > 2 ? arguments[2].toInt() : 0;
    const int sorts = arguments.size() > 3 ? arguments[3].toInt() : 0;
    new WindowProbe(reloads, keystrokes, sorts, QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

WindowProbe::WindowProbe(int reloads, int keystrokes, int sorts, QObject *parent)
    : QObject(parent), m_reloads(reloads), m_keystrokes(keystrokes), m_sorts(sorts)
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
    ListChanges changes(list->model());
    // Times a step and checks that it changed the list the way it should.
    const auto changed = [](const char *what, auto step, const int &count, const char *failure) {
        const int before = count;
        print(what, timed(step));
        if (count > before)
            return true;
        std::fprintf(stderr, "%s %s\n", what, failure);
        return false;
    };
    for (int i = 0; i < m_reloads; ++i) {
        if (!changed("reload", [reload] { reload->trigger(); }, changes.emptied, "did not rebuild the list"))
            return false;
    }
    // Each change shows every profile again: all names hold an "x".
    for (int i = 0; i < m_keystrokes; ++i) {
        const QString text = i % 2 ? QString() : QStringLiteral("x");
        if (!changed("keystroke", [search, &text] { search->setText(text); }, changes.emptied,
                     "did not rebuild the list"))
            return false;
    }
    // Clicks alternate between the two headings, so each sorts afresh, ascending.
    QHeaderView &heading = *list->horizontalHeader();
    const int name = headingColumn(*list->model(), QStringLiteral("Name"));
    const int created = headingColumn(*list->model(), QStringLiteral("Created"));
    if (m_sorts > 0 && (name < 0 || created < 0)) {
        std::fprintf(stderr, "the list lacks its Name or Created heading\n");
        return false;
    }
    for (int i = 0; i < m_sorts; ++i) {
        if (!changed("sort-name", [&] { clickHeading(heading, name); }, changes.sorted, "did not sort the list")
            || !changed("sort-created", [&] { clickHeading(heading, created); }, changes.sorted,
                        "did not sort the list"))
            return false;
    }
    print("rows", list->model()->rowCount());
    return true;
}
