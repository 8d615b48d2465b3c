// Window: the content area holds the window coordinates below the menu bar,
// size limits, the Open / CancelClose / Close / KeyDown events, ShowModal,
// menu handlers by entry name, the enabling pass before shortcuts and the
// opening centred over the window in front.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "framework/menubar.h"
#include "framework/window.h"
#include "pixels.h"

namespace {

// Logs each event as text in `events` so tests can compare their order; `cancel` answers
// CancelClose, and `reloadAllowed` is what the enabling pass gives the reload action whenever it
// is set.
class RecordingWindow : public Window
{
public:
    QStringList events;
    bool cancel = false;
    bool reloadAllowed = true;
    QAction *reload = nullptr;

    RecordingWindow()
    {
        // A default size, so windows in tests that set none still show with some size.
        Width(120);
        Height(80);
    }

    void Event_Open() override { events << QStringLiteral("open"); }
    // Answering true keeps the window open; the log records whether the application was quitting.
    bool Event_CancelClose(bool appQuitting) override
    {
        events << (appQuitting ? QStringLiteral("cancelclose quitting") : QStringLiteral("cancelclose"));
        return cancel;
    }
    void Event_Close() override { events << QStringLiteral("close"); }
    bool Event_KeyDown(const QString &key) override
    {
        events << QStringLiteral("key ") + key;
        return key == QLatin1String("w");
    }
    // With `reload` left null the pass does nothing, which is the case in most tests.
    void Event_EnableMenuItems() override
    {
        if (reload)
            reload->setEnabled(reloadAllowed);
    }
};

// A bar with File > Reload (Ctrl+L) and File > Quit.
MenuBar *makeBar()
{
    // The bar has no parent and callers own it; the object names are the entry names that
    // AddMenuHandler and Lookup match.
    auto *bar = new MenuBar;
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction *reload = file->addAction(QStringLiteral("Reload"));
    reload->setObjectName(QStringLiteral("FileReload"));
    reload->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    file->addAction(QStringLiteral("Quit"))->setObjectName(QStringLiteral("FileQuit"));
    return bar;
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void contentAreaBelowMenuBar();
    void sizeLimits_data();
    void sizeLimits();
    void fixedSizeWhenNotResizeable();
    void closing_data();
    void closing();
    void quittingClosesTheWindows();
    void keysNoControlTookReachKeyDown();
    void showModalReturnsWhenClosed();
    void menuHandlerByName();
    void enablingRunsBeforeShortcuts();
    void sharedBarOutlivesWindow();
    void backColourFillsContent();
    void parentPlacement_data();
    void parentPlacement();
};

void TestWindow::contentAreaBelowMenuBar()
{
    std::unique_ptr<MenuBar> bar(makeBar());
    RecordingWindow window;
    // Width and Height below set the content area's size; the window adds the menu bar's height
    // above it.
    window.MenuBar(bar.get());
    window.Width(800);
    window.Height(428);
    QWidget control(window.Content());
    control.setGeometry(46, 135, 10, 10);
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.Width(), 800);
    QCOMPARE(window.Height(), 428);
    QTRY_COMPARE(window.Content()->size(), QSize(800, 428));
    QVERIFY(bar->height() > 0);
    // QRect::bottom() is the last row of pixels, so the content begins one pixel below it.
    QCOMPARE(window.Content()->y(), bar->geometry().bottom() + 1);
    // A control at (46, 135) in the content sits at the same x in the window, lower by the
    // content's offset.
    QCOMPARE(control.mapTo(&window, QPoint(0, 0)), QPoint(46, 135 + window.Content()->y()));
    QCOMPARE(window.events, QStringList { QStringLiteral("open") });
}

void TestWindow::sizeLimits_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("content");
    // Asked sizes are clamped to the limits: 500×100 rises to 800×200, 1500×1200 falls to
    // 1000×700, 900×300 stays.
    QTest::newRow("narrower and lower than the minimum") << QSize(500, 100) << QSize(800, 200);
    QTest::newRow("within the limits") << QSize(900, 300) << QSize(900, 300);
    QTest::newRow("beyond the maximum") << QSize(1500, 1200) << QSize(1000, 700);
}

void TestWindow::sizeLimits()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, content);
    std::unique_ptr<MenuBar> bar(makeBar());
    RecordingWindow window;
    window.MenuBar(bar.get());
    window.Width(800);
    window.Height(428);
    window.MinWidth(800);
    window.MinHeight(200);
    window.MaxWidth(1000);
    window.MaxHeight(700);
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.Width(asked.width());
    window.Height(asked.height());
    QTRY_COMPARE(window.Content()->size(), content);
    QCOMPARE(QSize(window.Width(), window.Height()), content);
    // The limits measure the content, so the window's own minimum height adds the bar's height to
    // 200.
    QCOMPARE(window.minimumHeight(), 200 + bar->height());
}

void TestWindow::fixedSizeWhenNotResizeable()
{
    RecordingWindow window;
    window.Width(340);
    window.Height(162);
    window.Resizeable(false);
    window.MinimizeButton(false);
    window.MaximizeButton(false);
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Not resizeable pins both the minimum and the maximum to the shown size; the close button
    // stays even with the other two off.
    QCOMPARE(window.minimumSize(), QSize(340, 162));
    QCOMPARE(window.maximumSize(), QSize(340, 162));
    QVERIFY(window.CloseButton());
    QVERIFY(!window.MinimizeButton());
    QVERIFY(!window.MaximizeButton());
}

void TestWindow::closing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("close goes ahead") << false;
    QTest::newRow("close cancelled") << true;
}

void TestWindow::closing()
{
    QFETCH(bool, cancel);
    RecordingWindow window;
    window.cancel = cancel;
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Close asks CancelClose first; on true the window stays visible and no close event is logged.
    window.Close();
    QCOMPARE(window.isVisible(), cancel);
    QStringList expected { QStringLiteral("open"), QStringLiteral("cancelclose") };
    if (!cancel)
        expected << QStringLiteral("close");
    QCOMPARE(window.events, expected);
}

void TestWindow::quittingClosesTheWindows()
{
    RecordingWindow window;
    window.cancel = true;
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A Quit event asks CancelClose with appQuitting set; as `cancel` is true the window stays,
    // and the later Close asks again without it.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    QVERIFY(window.isVisible());
    window.Close();
    QCOMPARE(window.events, (QStringList { QStringLiteral("open"), QStringLiteral("cancelclose quitting"),
                                          QStringLiteral("cancelclose") }));
}

// A key the focused control takes never reaches the window; Control+W,
// which the text field leaves alone, does, as "w".
void TestWindow::keysNoControlTookReachKeyDown()
{
    RecordingWindow window;
    QLineEdit field(window.Content());
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field.setFocus();
    // "a" goes into the field and is not logged; Control+W, which the field does not take, reaches
    // the window as "w".
    QTest::keyClick(&field, Qt::Key_A);
    QTest::keyClick(&field, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("a"));
    QCOMPARE(window.events, (QStringList { QStringLiteral("open"), QStringLiteral("key w") }));
}

void TestWindow::showModalReturnsWhenClosed()
{
    RecordingWindow window;
    bool wasModal = false;
    // ShowModal runs its own event loop; the zero timer fires inside it, sees the window as the
    // active modal widget, and Close ends the loop.
    QTimer::singleShot(0, &window, [&] {
        wasModal = window.isVisible() && QApplication::activeModalWidget() == &window;
        window.Close();
    });
    window.ShowModal();
    QVERIFY(wasModal);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.events.last(), QStringLiteral("close"));
}

void TestWindow::menuHandlerByName()
{
    std::unique_ptr<MenuBar> bar(makeBar());
    RecordingWindow window;
    window.MenuBar(bar.get());
    int reloads = 0;
    // A handler under a name the bar does not have is accepted without effect, and choosing Quit
    // runs no handler.
    window.AddMenuHandler(QStringLiteral("FileReload"), [&] { return ++reloads > 0; });
    window.AddMenuHandler(QStringLiteral("NoSuchEntry"), [&] { return true; });
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bar->Lookup(QStringLiteral("FileReload"))->trigger();
    QCOMPARE(reloads, 1);
    bar->Lookup(QStringLiteral("FileQuit"))->trigger();
    QCOMPARE(reloads, 1);
    // Registering again replaces the handler; it still runs once per choice.
    int replaced = 0;
    window.AddMenuHandler(QStringLiteral("FileReload"), [&] { return ++replaced > 0; });
    bar->Lookup(QStringLiteral("FileReload"))->trigger();
    QCOMPARE(reloads, 1);
    QCOMPARE(replaced, 1);
}

// The window's enabling pass runs before a key press is matched against the
// shortcuts, so a state that changed without any enabling request is seen.
void TestWindow::enablingRunsBeforeShortcuts()
{
    std::unique_ptr<MenuBar> bar(makeBar());
    RecordingWindow window;
    window.MenuBar(bar.get());
    window.reload = bar->Lookup(QStringLiteral("FileReload"));
    int reloads = 0;
    window.AddMenuHandler(QStringLiteral("FileReload"), [&] { return ++reloads > 0; });
    QLineEdit field(window.Content());
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field.setFocus();
    QVERIFY(window.reload->isEnabled());

    // The action is still enabled when the key comes; the pass run before matching disables it, so
    // the handler is not called.
    window.reloadAllowed = false;
    QTest::keyClick(&field, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(reloads, 0);
    QVERIFY(!window.reload->isEnabled());

    window.reloadAllowed = true;
    // The next pass enables it again, and the same key runs the handler once.
    QTest::keyClick(&field, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(reloads, 1);
}

void TestWindow::sharedBarOutlivesWindow()
{
    std::unique_ptr<MenuBar> bar(makeBar());
    {
        RecordingWindow first;
        first.MenuBar(bar.get());
        first.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
    }
    // A destroyed window gives the bar up instead of deleting it with itself, so the unique_ptr
    // still owns a live bar.
    QCOMPARE(bar->parent(), nullptr);
    RecordingWindow second;
    second.MenuBar(bar.get());
    int reloads = 0;
    second.AddMenuHandler(QStringLiteral("FileReload"), [&] { return ++reloads > 0; });
    bar->Lookup(QStringLiteral("FileReload"))->trigger();
    QCOMPARE(reloads, 1);
    QCOMPARE(bar->parentWidget(), &second);

    // A window the bar has moved on from leaves it to the new one when it goes.
    {
        RecordingWindow third;
        third.MenuBar(bar.get());
        // The third window takes the bar and the second takes it back, so the third's destruction
        // must leave it with the second.
        second.MenuBar(bar.get());
    }
    QCOMPARE(bar->parentWidget(), &second);
}

void TestWindow::backColourFillsContent()
{
    RecordingWindow window;
    window.Width(60);
    window.Height(40);
    window.BackColor(QColor(0, 0, 0));
    window.HasBackColor(true);
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every pixel of the grabbed 60×40 content must be the black back colour.
    QVERIFY(allOf(grabbed(*window.Content()), QRect(0, 0, 60, 40), qRgb(0, 0, 0)));
}

void TestWindow::parentPlacement_data()
{
    QTest::addColumn<QRect>("front"); // the front window's content; none when empty
    QTest::addColumn<int>("pushedTo"); // the screen edges the window ends on; centred elsewhere
    // Rows give the front window's geometry; a window that would spill off the screen is pushed
    // onto the named edges instead of being centred.
    QTest::newRow("over the middle") << QRect(150, 250, 400, 300) << int(Qt::Edges());
    QTest::newRow("near the bottom right") << QRect(600, 700, 180, 90) << int(Qt::RightEdge | Qt::BottomEdge);
    QTest::newRow("near the top left") << QRect(0, 0, 100, 60) << int(Qt::LeftEdge | Qt::TopEdge);
    QTest::newRow("near the right") << QRect(650, 300, 120, 200) << int(Qt::RightEdge);
    QTest::newRow("no window in front") << QRect() << int(Qt::Edges());
}

void TestWindow::parentPlacement()
{
    QFETCH(QRect, front);
    QFETCH(int, pushedTo);
    RecordingWindow frontWindow;
    if (!front.isEmpty()) {
        frontWindow.setGeometry(front);
        frontWindow.Show();
        QVERIFY(QTest::qWaitForWindowActive(&frontWindow));
    }
    RecordingWindow window;
    window.Width(300);
    window.Height(160);
    window.Placement(Window::PlacementParent);
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect usable = window.screen()->availableGeometry();
    // The window centres over the front window's frame, or over the screen's usable area when
    // there is none.
    const QRect over = front.isEmpty() ? usable : frontWindow.frameGeometry();
    const QRect frame = window.frameGeometry();
    QCOMPARE(window.size(), QSize(300, 160));
    // The frame must lie wholly inside the usable area.
    QCOMPARE(usable.intersected(frame), frame);
    const Qt::Edges edges(pushedTo);
    // On each axis the frame either touches the named usable edge or shares its centre with
    // `over`; with no window in front it is centred on the usable area.
    if (edges & Qt::LeftEdge)
        QCOMPARE(frame.left(), usable.left());
    else if (edges & Qt::RightEdge)
        QCOMPARE(frame.right(), usable.right());
    else
        QCOMPARE(frame.center().x(), over.center().x());
    if (edges & Qt::TopEdge)
        QCOMPARE(frame.top(), usable.top());
    else if (edges & Qt::BottomEdge)
        QCOMPARE(frame.bottom(), usable.bottom());
    else
        QCOMPARE(frame.center().y(), over.center().y());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
