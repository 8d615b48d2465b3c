// The About window: one at a time, a fresh one after closing, its fixed
// black frame, its place over the main window, texts, framed artwork and the
// link that opens the web site.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "core/localization.h"
#include "framework/canvas.h"
#include "modalanswers.h"
#include "openedurls.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"
#include "windows/aboutwindow.h"
#include "windows/maker.h"

namespace {

// Collects the top-level AboutWindow widgets that are currently visible, so a hidden window that
// is not yet freed is not counted.
QList<AboutWindow *> openAboutWindows()
{
    QList<AboutWindow *> open;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<AboutWindow *>(widget); about && about->isVisible())
            open.append(about);
    }
    return open;
}

// Gets the window from AboutWindow::instance(), shows it and waits until it is exposed. The whole
// run aborts if it never is, so each test starts from a window on screen.
AboutWindow *shownAboutWindow()
{
    AboutWindow *window = AboutWindow::instance();
    window->Show();
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the About window did not show");
    return window;
}

} // namespace

// Each test opens the window through shownAboutWindow(), and cleanup() closes every visible one
// afterwards so that the next test starts with none.
class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (AboutWindow *window : openAboutWindows())
            window->Close();
        // QTRY_VERIFY keeps the event loop running while it polls, so a close that completes later
        // still counts.
        QTRY_VERIFY(openAboutWindows().isEmpty());
    }

    void oneWindowWhileOpenAFreshOneAfterClosing()
    {
        QPointer<AboutWindow> first = shownAboutWindow();
        // A second request while the window is open answers the same object, not a new one.
        QCOMPARE(shownAboutWindow(), first.data());
        QCOMPARE(openAboutWindows().size(), 1);

        first->Close();
        // The check runs without waiting: the window must stop being visible as soon as Close()
        // returns, even though freeing it comes later.
        QVERIFY(openAboutWindows().isEmpty());
        QPointer<AboutWindow> second = shownAboutWindow();
        QVERIFY(second != first);
        QTRY_VERIFY(!first); // the closed one frees itself
        QCOMPARE(openAboutWindows(), QList<AboutWindow *> { second.data() });
    }

    void smallFixedBlackWindowWithACloseBoxOnly()
    {
        AboutWindow *w = shownAboutWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("DNG Velmora"));
        QVERIFY(!w->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!w->MenuBar());

        // The window has a fixed size, so this request for 600 x 400 must leave it at 340 x 162.
        w->resize(600, 400);
        QCOMPARE(QSize(w->Width(), w->Height()), QSize(340, 162));
        QCOMPARE(w->Content()->size(), QSize(340, 162));
        const QImage shot = grabbed(*w->Content());
        // Pixels near the content's top-left and bottom-right corners check that the background is
        // black.
        QCOMPARE(shot.pixel(5, 5), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(335, 150), qRgb(0, 0, 0));
    }

    // Centred over the main window, moved only as far as it takes to keep it
    // wholly on the screen's usable area.
    void opensOverTheMainWindow_data()
    {
        QTest::addColumn<bool>("inTheCorner"); // the main window at the screen's bottom right
        QTest::newRow("main window in the middle of the screen") << false;
        QTest::newRow("main window at the bottom right corner") << true;
    }

    void opensOverTheMainWindow()
    {
        QFETCH(bool, inTheCorner);
        const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
        Window mainWindow;
        // In the corner the 240 x 100 main window ends about ten pixels inside the usable area. A
        // 340 x 162 window centred on it would stick out, so it has to be pushed back.
        if (inTheCorner)
            mainWindow.setGeometry(QRect(usable.bottomRight() - QPoint(250, 110), QSize(240, 100)));
        else
            mainWindow.setGeometry(QRect(usable.topLeft() + QPoint(60, 300), QSize(600, 400)));
        mainWindow.Show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));

        AboutWindow *w = shownAboutWindow();
        const QRect frame = w->frameGeometry();
        // The frame lies wholly inside the usable area exactly when intersecting with that area
        // leaves it unchanged.
        QCOMPARE(usable.intersected(frame), frame);
        if (inTheCorner)
            QCOMPARE(frame.bottomRight(), usable.bottomRight());
        else
            QCOMPARE(frame.center(), mainWindow.frameGeometry().center());
    }

    void threeWhiteLinesOfText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underlined");
        QTest::addColumn<int>("alignment");
        QTest::newRow("product") << "StaticText1" << "DNG Velmora" << QRect(20, 14, 269, 20) << true << false
                                 << int(Qt::AlignLeft);
        QTest::newRow("notice") << "StaticText2" << Maker::Notice() << QRect(20, 33, 283, 20) << false << false
                                << int(Qt::AlignLeft);
        // The link row leaves its text empty because the test body derives the expected text from
        // Maker::Website().
        QTest::newRow("link") << "StaticText3" << QString() << QRect(20, 122, 300, 20) << true << true
                              << int(Qt::AlignHCenter);
    }

    void threeWhiteLinesOfText()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(bool, bold);
        QFETCH(bool, underlined);
        QFETCH(int, alignment);
        AboutWindow *w = shownAboutWindow();
        auto *label = w->Content()->findChild<QLabel *>(name);
        QVERIFY(label);
        QVERIFY(!label->text().isEmpty());
        if (name == "StaticText3") { // the web address as people write it: no scheme, no closing slash
            const QString shown = label->text();
            QVERIFY2(!shown.contains("://") && !shown.endsWith('/'), qPrintable(shown));
            const auto withSlash = [](const QString &address) { return address.endsWith('/') ? address : address + '/'; };
            QCOMPARE(withSlash(Maker::Website().scheme() + "://" + shown), withSlash(Maker::Website().toString()));
        } else {
            QCOMPARE(label->text(), text);
        }
        QCOMPARE(label->geometry(), place);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underlined);
        // Only the horizontal bits are compared, so any vertical alignment flag does not matter.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        const QImage shot = grabbed(*label);
        // At least one white pixel in the grab shows that the text is actually painted, not only
        // set.
        QVERIFY(countOf(shot, shot.rect(), qRgb(255, 255, 255)) > 0);
    }

    // The link row of threeWhiteLinesOfText strips the scheme from the address, so the address
    // must have both a scheme and a host.
    void webAddressIsAFullAddress()
    {
        QVERIFY(Maker::Website().isValid());
        QVERIFY(!Maker::Website().scheme().isEmpty());
        QVERIFY(!Maker::Website().host().isEmpty());
    }

    // A one-pixel black outline on the canvas's outermost pixels, over the
    // artwork at its top left.
    void artworkInAThinBlackFrame()
    {
        AboutWindow *w = shownAboutWindow();
        w->BackColor(Qt::white); // so the black frame stands out where no artwork lies
        QCOMPARE(w->splashimage->geometry(), QRect(20, 65, 300, 45));
        const QImage shot = grabbed(*w->splashimage);
        const QRgb black = qRgb(0, 0, 0);
        // The four one-pixel strips are the top, bottom, left and right edges of the 300 x 45
        // grab.
        QVERIFY(allOf(shot, QRect(0, 0, 300, 1), black));
        QVERIFY(allOf(shot, QRect(0, 44, 300, 1), black));
        QVERIFY(allOf(shot, QRect(0, 0, 1, 45), black));
        QVERIFY(allOf(shot, QRect(299, 0, 1, 45), black));
        const TestArt &art = testArt("titlebar");
        // The titlebar artwork, 40 x 30, starts at 1, 1 inside the outline. The area checked is
        // one pixel short of that size on each axis.
        QVERIFY(allOf(shot, QRect(1, 1, art.width - 1, art.height - 1), art.colour()));
        // No black pixel lies inside the outline, so against the white background the frame can
        // only be on the outermost pixels.
        QCOMPARE(countOf(shot, QRect(1, 1, 298, 43), black), 0);
    }

    void pressOnTheLinkAndReleaseAnywhereOpensTheSiteOnce_data()
    {
        QTest::addColumn<QString>("pressOn");
        QTest::addColumn<QPoint>("releaseAt"); // in the window
        QTest::addColumn<int>("opens");
        // Release points are in content coordinates. The point 170, 130 lies inside the link's
        // rectangle at 20, 122, 300 x 20, and 5, 60 lies left of it.
        QTest::newRow("on the link") << "StaticText3" << QPoint(170, 130) << 1;
        QTest::newRow("released beside it") << "StaticText3" << QPoint(5, 60) << 1;
        QTest::newRow("released outside the window") << "StaticText3" << QPoint(500, -40) << 1;
        QTest::newRow("pressed on the notice") << "StaticText2" << QPoint(170, 130) << 0;
        QTest::newRow("pressed on the artwork") << "splashimage" << QPoint(170, 130) << 0;
    }

    void pressOnTheLinkAndReleaseAnywhereOpensTheSiteOnce()
    {
        QFETCH(QString, pressOn);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, opens);
        OpenedUrls opened;
        AboutWindow *w = shownAboutWindow();
        auto *pressed = w->Content()->findChild<QWidget *>(pressOn);
        QVERIFY(pressed);
        // The press alone must open nothing; only the release completes the click.
        QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->rect().center());
        QVERIFY(opened.urls().isEmpty());
        // The content point is mapped into the pressed widget's coordinates, so the same spot is
        // meant whichever widget took the press.
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFrom(w->Content(), releaseAt));
        // QList(n, value) holds n copies, so a row with 0 expects no opening and a row with 1
        // expects exactly one.
        QCOMPARE(opened.urls(), QList<QUrl>(opens, Maker::Website()));
    }

    void aSiteTheDesktopCannotOpenIsTold()
    {
        // Given false, the opening is expected to fail, as the message checked at the end shows.
        OpenedUrls opened(false);
        const ModalAnswers answers;
        AboutWindow *w = shownAboutWindow();
        QTest::mouseClick(w->StaticText3, Qt::LeftButton, {}, w->StaticText3->rect().center());
        QCOMPARE(opened.urls(), QList<QUrl> { Maker::Website() });
        // The failure answer arrives later through the event loop, which is why the compare polls.
        QTRY_COMPARE(opened.answered(), 1);
        QCOMPARE(answers.messages(), QStringList { Localization::klWebsiteNotOpened().arg(Maker::Website().toString()) });
    }

    // The desktop's answer for a window closed in the meantime has no one to
    // tell and is let go.
    void anAnswerAfterTheWindowWentIsDropped()
    {
        OpenedUrls opened(false);
        const ModalAnswers answers;
        QPointer<AboutWindow> w = shownAboutWindow();
        QTest::mouseClick(w->StaticText3, Qt::LeftButton, {}, w->StaticText3->rect().center());
        // The window is deleted between the click and the desktop's answer.
        delete w.data();
        QTRY_COMPARE(opened.answered(), 1);
        // With its window gone, the late answer must not produce any message.
        QCOMPARE(answers.messages(), QStringList {});
    }
};

// Runs the tests under the program's own App object, through the macro from testmain.h.
VELMORA_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
