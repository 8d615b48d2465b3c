// cvPushButton: skins and caption colour by state, the three slices, caption
// placement, presses and releases, no focus and no keys, opening and the
// shared caption colour.
#include <QLineEdit>
#include <QtTest>

#include "controls/cvpushbutton.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"

namespace {

// Expected caption colours for an enabled and a disabled button; the state test requires the one
// for the current state to appear and the other to appear nowhere in the shot.
const QRgb FontColour = qRgb(200, 200, 200);
const QRgb DisabledFontColour = qRgb(150, 150, 150);
// Width in pixels of the left and right slices as the tests check them; caption ink must lie in
// the columns from Inset to W - Inset - 1.
const int Inset = 10;

// A shown button of the given size in a window with room around it.
struct Button
{
    // The window is 40 pixels larger each way and the button sits at (20, 20), leaving a 20-pixel
    // margin on every side, so points just outside the button still fall inside the window.
    explicit Button(int width = 80, int height = 22, const QString &caption = QStringLiteral("HM"))
    {
        window.resize(width + 40, height + 40);
        button.setGeometry(20, 20, width, height);
        button.Caption(caption);
        // The lambda keeps `this`, which stays valid because the QWidget members make the struct
        // non-copyable; each call of Action bumps `actions`, which the tests compare.
        button.Action = [this] { ++actions; };
        window.show();
    }

    QWidget window;
    // Declared after `window` so the parent exists first; members are destroyed in reverse, so the
    // button goes before its parent window.
    cvPushButton button { &window };
    int actions = 0;
};

// Any of the three slice colours counts as skin, so every other pixel, anti-aliased edges
// included, counts as caption ink.
bool isSkin(QRgb pixel, const TestArt &art)
{
    return pixel == art.left || pixel == art.middle || pixel == art.right;
}

// The bounding box of what differs from the skin: the caption's ink.
QRect inkBox(const QImage &shot, const TestArt &art)
{
    // Uniting single-pixel rectangles into a null QRect grows the box; if every pixel is skin it
    // stays null, which the blank-caption test relies on.
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!isSkin(shot.pixel(x, y), art))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Where `caption`'s ink lies when drawn whole with its baseline at (x, y),
// in the style of `style`.
QRect referenceInk(const QString &caption, int x, int y, const Graphics &style, QSize size)
{
    // The picture is filled with the plain skin's middle colour and given the button's font and
    // size, so the only difference from the button is where the text lands.
    const PicturePtr picture = Picture::NewPicture(size.width(), size.height());
    Graphics *g = picture->Graphics();
    g->ForeColor(QColor::fromRgb(testArt("Button").middle));
    g->FillRect(0, 0, size.width(), size.height());
    g->TextFont(style.TextFont());
    g->TextSize(style.TextSize());
    g->ForeColor(QColor::fromRgb(FontColour));
    g->DrawString(caption, x, y);
    return inkBox(picture->image().convertToFormat(QImage::Format_ARGB32), testArt("Button"));
}

// Unknown step names do nothing; "down" presses at (5, 5), which lies inside every button the
// state test builds.
void apply(cvPushButton &button, const QString &step)
{
    if (step == QLatin1String("enter"))
        button.Event_MouseEnter();
    else if (step == QLatin1String("exit"))
        button.Event_MouseExit();
    else if (step == QLatin1String("down"))
        button.Event_MouseDown(5, 5);
}

} // namespace

class TestCvPushButton : public QObject
{
    Q_OBJECT

private slots:
    void skinAndCaptionColourByState_data();
    void skinAndCaptionColourByState();
    void captionCentredOrFitted_data();
    void captionCentredOrFitted();
    void captionBaseline_data();
    void captionBaseline();
    void blankCaptionDrawsNoText();
    void pressAndRelease_data();
    void pressAndRelease();
    void disabledButtonStillTracksThePointer();
    void realClicks();
    void takesNoFocusAndNoKeys();
    void openingResetsStyleBeforeInitialization();
    void captionColourIsShared();
};

// Steps run before setEnabled, so "disabled while pressed" shows the disabled skin winning over a
// press, and "pressed without enter" shows a press alone gives the pressed skin.
void TestCvPushButton::skinAndCaptionColourByState_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QRgb>("captionColour");
    const QSize ok(80, 22);
    QTest::newRow("normal") << ok << QStringList {} << true << "Button" << FontColour;
    QTest::newRow("hover") << ok << QStringList { "enter" } << true << "ButtonHover" << FontColour;
    QTest::newRow("pressed") << ok << QStringList { "enter", "down" } << true << "ButtonPressed" << FontColour;
    QTest::newRow("pressed without enter") << ok << QStringList { "down" } << true << "ButtonPressed" << FontColour;
    QTest::newRow("exit ends the press") << ok << QStringList { "enter", "down", "exit" } << true << "Button" << FontColour;
    QTest::newRow("disabled") << ok << QStringList {} << false << "ButtonDisabled" << DisabledFontColour;
    QTest::newRow("disabled while pressed") << ok << QStringList { "enter", "down" } << false << "ButtonDisabled" << DisabledFontColour;
    QTest::newRow("wide and tall") << QSize(161, 31) << QStringList {} << true << "Button" << FontColour;
}

void TestCvPushButton::skinAndCaptionColourByState()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    QFETCH(QString, skin);
    QFETCH(QRgb, captionColour);
    Button b(size.width(), size.height());
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    for (const QString &step : steps)
        apply(b.button, step);
    b.button.setEnabled(enabled);

    const QImage shot = grabbed(b.button);
    const TestArt &art = testArt(qPrintable(skin));
    const int W = size.width();
    const int H = size.height();
    // For 80x22 the left check covers columns 0-9 and the right columns 70-79, each for all 22
    // rows.
    QVERIFY(allOf(shot, QRect(0, 0, Inset, H), art.left));
    QVERIFY(allOf(shot, QRect(W - Inset, 0, Inset, H), art.right));
    // Below the caption the middle slice shows alone.
    QVERIFY(allOf(shot, QRect(Inset, H / 2 + 1, W - 2 * Inset, H - H / 2 - 1), art.middle));
    // At least one pixel of the expected caption colour must lie between the side slices.
    QVERIFY(countOf(shot, QRect(Inset, 0, W - 2 * Inset, H), captionColour) > 0);
    const QRgb otherColour = captionColour == FontColour ? DisabledFontColour : FontColour;
    // Neither the enabled nor the disabled caption colour may show in the wrong state, anywhere in
    // the shot.
    QCOMPARE(countOf(shot, shot.rect(), otherColour), 0);
}

// W = tw + 2 * Inset + widthOverAvail, so 0 leaves room exactly for the text, -1 leaves one pixel
// too little and 25 leaves plenty.
void TestCvPushButton::captionCentredOrFitted_data()
{
    QTest::addColumn<int>("widthOverAvail");
    QTest::addColumn<bool>("centred");
    QTest::newRow("exactly avail wide") << 0 << true;
    QTest::newRow("one pixel wider") << -1 << false;
    QTest::newRow("much narrower") << 25 << true;
}

void TestCvPushButton::captionCentredOrFitted()
{
    QFETCH(int, widthOverAvail);
    QFETCH(bool, centred);
    const QString caption = QStringLiteral("Import Report");
    Button probe;
    // A separate probe button measures the caption with the button's own Graphics before the
    // button under test is sized to it.
    const int tw = static_cast<int>(probe.button.Graphics()->StringWidth(caption));
    const int W = tw + 2 * Inset + widthOverAvail;
    Button b(W, 22, caption);
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));

    const QRect ink = inkBox(grabbed(b.button), testArt("Button"));
    const QSize size(W, 22);
    const Graphics &style = *b.button.Graphics();
    if (centred) {
        // A centred caption starts at int(W / 2.0 - tw / 2.0) on baseline 11; had tw been 70 with
        // widthOverAvail 0, W = 90 and x = 45 - 35 = 10, which equals Inset.
        QCOMPARE(ink, referenceInk(caption, static_cast<int>(W / 2.0 - tw / 2.0), 11, style, size));
    } else {
        // With one pixel too little the ink must differ from the whole caption drawn at the inset,
        // yet still stay clear of both side slices.
        QVERIFY(ink != referenceInk(caption, Inset, 11, style, size));
        QVERIFY(ink.left() >= Inset);
        QVERIFY(ink.right() < W - Inset);
    }
}

void TestCvPushButton::captionBaseline_data()
{
    QTest::addColumn<int>("textSize");
    QTest::addColumn<int>("baseline");
    QTest::newRow("default size") << 0 << 11;
    // The baseline casts 11 + 4.8 = 15.8 down to 15.
    QTest::newRow("size 12") << 12 << static_cast<int>(11 + 4.8);
}

void TestCvPushButton::captionBaseline()
{
    QFETCH(int, textSize);
    QFETCH(int, baseline);
    Button b(80, 22, QStringLiteral("OK"));
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // The size changes after the button is shown, so the shot also checks that the new size is
    // honoured on the next paint.
    b.button.TextSize(textSize);

    const Graphics &style = *b.button.Graphics();
    // The width is measured after TextSize so the expected x, int(40 - tw / 2.0), uses the new
    // size.
    const int tw = static_cast<int>(style.StringWidth(QStringLiteral("OK")));
    QCOMPARE(inkBox(grabbed(b.button), testArt("Button")),
             referenceInk(QStringLiteral("OK"), static_cast<int>(40 - tw / 2.0), baseline, style, QSize(80, 22)));
}

void TestCvPushButton::blankCaptionDrawsNoText()
{
    Button b(80, 22, QStringLiteral("   "));
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    // A caption of blanks leaves no ink, so the box stays null.
    QVERIFY(inkBox(grabbed(b.button), testArt("Button")).isNull());

    // Blanks around a caption are measured and drawn with it.
    b.button.Caption(QStringLiteral("  OK  "));
    const Graphics &style = *b.button.Graphics();
    const int tw = static_cast<int>(style.StringWidth(QStringLiteral("  OK  ")));
    QCOMPARE(inkBox(grabbed(b.button), testArt("Button")),
             referenceInk(QStringLiteral("  OK  "), static_cast<int>(40 - tw / 2.0), 11, style, QSize(80, 22)));
}

// (80, 22) lies one past the last pixel yet counts as inside; (81, 5), (-1, 5) and (5, 23) lie
// outside. A null QPoint release means no release is sent.
void TestCvPushButton::pressAndRelease_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("skinAfter");
    QTest::newRow("inside, inside") << true << QPoint(5, 5) << QPoint(40, 11) << true << 1 << "ButtonHover";
    QTest::newRow("edges are inside") << true << QPoint(80, 22) << QPoint(0, 22) << true << 1 << "ButtonHover";
    QTest::newRow("inside, released outside") << true << QPoint(5, 5) << QPoint(81, 5) << true << 0 << "Button";
    QTest::newRow("inside, released left of it") << true << QPoint(5, 5) << QPoint(-1, 5) << true << 0 << "Button";
    QTest::newRow("left of it") << true << QPoint(-1, 5) << QPoint() << false << 0 << "Button";
    QTest::newRow("below it") << true << QPoint(5, 23) << QPoint() << false << 0 << "Button";
    QTest::newRow("disabled") << false << QPoint(5, 5) << QPoint(5, 5) << false << 0 << "ButtonDisabled";
}

void TestCvPushButton::pressAndRelease()
{
    QFETCH(bool, enabled);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, taken);
    QFETCH(int, actions);
    QFETCH(QString, skinAfter);
    Button b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    b.button.setEnabled(enabled);
    // The pointer enters first so that a release inside leaves the hover skin.
    b.button.Event_MouseEnter();

    // The return value tells whether the button took the press: outside points and a disabled
    // button refuse it.
    QCOMPARE(b.button.Event_MouseDown(press.x(), press.y()), taken);
    if (!release.isNull())
        b.button.Event_MouseUp(release.x(), release.y());
    QCOMPARE(b.actions, actions);
    // Pixel (0, 0) lies in the left slice, so its colour tells which skin is drawn.
    QCOMPARE(grabbed(b.button).pixel(0, 0), testArt(qPrintable(skinAfter)).left);
}

void TestCvPushButton::disabledButtonStillTracksThePointer()
{
    Button b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    b.button.setEnabled(false);
    // The enter is recorded even while disabled, so enabling alone brings the hover skin without a
    // fresh enter.
    b.button.Event_MouseEnter();
    QCOMPARE(grabbed(b.button).pixel(0, 0), testArt("ButtonDisabled").left);
    b.button.setEnabled(true);
    QCOMPARE(grabbed(b.button).pixel(0, 0), testArt("ButtonHover").left);
}

void TestCvPushButton::realClicks()
{
    Button b;
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, QPoint(40, 11));
    QCOMPARE(b.actions, 1);

    QTest::mousePress(&b.button, Qt::LeftButton, {}, QPoint(40, 11));
    QCOMPARE(grabbed(b.button).pixel(0, 0), testArt("ButtonPressed").left);
    // The release at x = 100 is beyond the 80-pixel width, so no action runs and the skin returns
    // to normal.
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, QPoint(100, 11));
    QCOMPARE(b.actions, 1);
    QCOMPARE(grabbed(b.button).pixel(0, 0), testArt("Button").left);
}

// Neither a click nor Tab gives it the focus, no key clicks it, and even a
// focus the program forces on it draws no ring over the skin.
void TestCvPushButton::takesNoFocusAndNoKeys()
{
    Button b;
    // The field sits above the button (rows 0-17 against the button's 20 onward), giving focus
    // somewhere else to go and a widget to Tab from.
    QLineEdit field(&b.window);
    field.setGeometry(20, 0, 80, 18);
    field.show();
    // Waiting for an active window lets focus and key events be delivered.
    QVERIFY(QTest::qWaitForWindowActive(&b.window));
    field.setFocus();
    QCOMPARE(b.button.focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(&b.button, Qt::LeftButton, {}, QPoint(40, 11));
    QCOMPARE(b.actions, 1);
    QVERIFY(field.hasFocus());
    QTest::keyClick(&field, Qt::Key_Tab);
    QVERIFY(!b.button.hasFocus());

    // Keys go straight to the button; none of them may run the action.
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(&b.button, key);
    QCOMPARE(b.actions, 1);

    const QImage unfocused = grabbed(b.button);
    b.button.setFocus();
    // The forced focus is polled until it arrives; then a Space still must not click, and the shot
    // must match the unfocused one pixel for pixel.
    QTRY_VERIFY(b.button.hasFocus());
    QTest::keyClick(&b.button, Qt::Key_Space);
    QCOMPARE(b.actions, 1);
    QCOMPARE(grabbed(b.button), unfocused);
}

void TestCvPushButton::openingResetsStyleBeforeInitialization()
{
    QWidget window;
    cvPushButton button(&window);
    button.setGeometry(10, 10, 80, 22);
    // These settings are made before the first show so the Initialization callback can check which
    // of them opening resets.
    button.Bold(true);
    button.Italic(true);
    button.Underline(true);
    button.TextSize(30);
    button.TextFont(QStringLiteral("Serif"));
    int initializations = 0;
    // Opening resets Bold, Italic, TextSize (to 0) and TextFont (to "System") but keeps Underline;
    // whatever the callback sets afterwards survives.
    button.Initialization = [&] {
        ++initializations;
        QCOMPARE(button.Bold(), false);
        QCOMPARE(button.Italic(), false);
        QCOMPARE(button.Underline(), true);
        QCOMPARE(button.TextSize(), 0);
        QCOMPARE(button.TextFont(), QStringLiteral("System"));
        button.Caption(QStringLiteral("OK"));
        button.Bold(true);
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(initializations, 1);
    QCOMPARE(button.Caption(), QStringLiteral("OK"));
    QCOMPARE(button.Bold(), true);
    QVERIFY(!inkBox(grabbed(button), testArt("Button")).isNull());

    window.hide();
    // Hiding and showing again must not run Initialization a second time.
    window.show();
    QCOMPARE(initializations, 1);
}

void TestCvPushButton::captionColourIsShared()
{
    Button first;
    Button second;
    QVERIFY(QTest::qWaitForWindowExposed(&second.window));
    const QColor white(255, 255, 255);
    // Setting the colour on one button changes it for the buttons that already exist and for those
    // made later.
    first.button.TextColor(white);

    Button later;
    QVERIFY(QTest::qWaitForWindowExposed(&later.window));
    QCOMPARE(second.button.TextColor(), white);
    QCOMPARE(later.button.TextColor(), white);
    QVERIFY(countOf(grabbed(second.button), second.button.rect(), white.rgb()) > 0);
    // The button made later draws none of the default caption colour.
    QCOMPARE(countOf(grabbed(later.button), later.button.rect(), FontColour), 0);

    later.button.TextColor(QColor(FontColour));
    // Setting it back through another button changes the first one too.
    QCOMPARE(first.button.TextColor(), QColor(FontColour));
}

VELMORA_TEST_MAIN(TestCvPushButton)
#include "tst_cvpushbutton.moc"
