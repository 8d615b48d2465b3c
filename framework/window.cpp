#include "framework/window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include "framework/keystring.h"
#include "framework/menubar.h"

namespace {

bool appQuitting = false;

// Watches the whole application for what Qt gives a window no event of its
// own for: a menu about to show and a key press about to be matched against
// the shortcuts (a disabled entry's shortcut does not fire), which bring the
// enabled states up to date, and the application's quit, which closes the
// windows before the event loop ends.
class ApplicationWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            Window::EnableMenuItems();
            break;
        case QEvent::Show:
            if (qobject_cast<QMenu *>(watched))
                Window::EnableMenuItems();
            break;
        case QEvent::Quit:
            // The windows close while the application handles this event:
            // handle it here, once, inside the flag.
            if (watched == qApp && !appQuitting) {
                appQuitting = true;
                QCoreApplication::sendEvent(qApp, event);
                appQuitting = false;
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

void watchApplication()
{
    static ApplicationWatcher *watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new ApplicationWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
}

// The frame's share on each side of a window's content; none until the
// window system has given the window its frame.
QMargins frameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect content = window.geometry();
    return { content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
             frame.bottom() - content.bottom() };
}

// The start that keeps a span of `length` within [low, high], its low end
// kept in view when it is too long.
int keptWithin(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length + 1));
}

constexpr Qt::WindowFlags frameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

} // namespace

Window::Window(QWidget *parent)
    : QWidget(parent, frameFlags)
    , m_layout(new QVBoxLayout(this))
    , m_content(new QWidget(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    m_layout->addWidget(m_content);
    watchApplication();
}

Window::~Window()
{
    // The bar is not ours: give it back before QWidget deletes the children.
    detachMenuBar();
}

QString Window::Title() const
{
    return windowTitle();
}

void Window::Title(const QString &title)
{
    setWindowTitle(title);
}

int Window::menuBarHeight(int width) const
{
    if (!m_menuBar || m_menuBar->isNativeMenuBar() || !m_menuBar->isVisibleTo(this))
        return 0;
    return m_menuBar->heightForWidth(width);
}

int Window::Width() const
{
    return width();
}

int Window::Height() const
{
    return height() - menuBarHeight(width());
}

void Window::setContentSize(QSize size)
{
    resize(size.width(), size.height() + menuBarHeight(size.width()));
    applySizeLimits();
}

void Window::Width(int width)
{
    setContentSize({ width, Height() });
}

void Window::Height(int height)
{
    setContentSize({ Width(), height });
}

int Window::MinWidth() const
{
    return m_minSize.width();
}

int Window::MinHeight() const
{
    return m_minSize.height();
}

int Window::MaxWidth() const
{
    return m_maxSize.width();
}

int Window::MaxHeight() const
{
    return m_maxSize.height();
}

void Window::MinWidth(int width)
{
    m_minSize.setWidth(width);
    applySizeLimits();
}

void Window::MinHeight(int height)
{
    m_minSize.setHeight(height);
    applySizeLimits();
}

void Window::MaxWidth(int width)
{
    m_maxSize.setWidth(width);
    applySizeLimits();
}

void Window::MaxHeight(int height)
{
    m_maxSize.setHeight(height);
    applySizeLimits();
}

// The limits live on the content area; the layout adds the menu bar's
// height to them for the window as a whole.
void Window::applySizeLimits()
{
    if (m_resizeable) {
        m_content->setMinimumSize(m_minSize);
        m_content->setMaximumSize(m_maxSize);
    } else {
        m_content->setFixedSize(Width(), Height());
    }
}

void Window::BackColor(const QColor &colour)
{
    m_backColor = colour;
    HasBackColor(m_hasBackColor);
}

void Window::HasBackColor(bool on)
{
    m_hasBackColor = on;
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, on ? m_backColor : this->palette().color(QPalette::Window));
    m_content->setPalette(palette);
    m_content->setAutoFillBackground(on);
}

bool Window::CloseButton() const
{
    return windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

void Window::CloseButton(bool on)
{
    setWindowFlag(Qt::WindowCloseButtonHint, on);
}

bool Window::MinimizeButton() const
{
    return windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
}

void Window::MinimizeButton(bool on)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, on);
}

bool Window::MaximizeButton() const
{
    return windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void Window::MaximizeButton(bool on)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, on);
}

void Window::Resizeable(bool on)
{
    m_resizeable = on;
    applySizeLimits();
}

// Runs before the window first appears, often before it has a frame of its
// own: it is then taken to get one like the window in front.
void Window::placeOverFrontWindow()
{
    const QWidget *front = QApplication::activeWindow();
    if (front == this)
        front = nullptr;
    const QRect usable = (front ? front->screen() : screen())->availableGeometry();
    QMargins margins = frameMargins(*this);
    if (margins.isNull() && front)
        margins = frameMargins(*front);
    QRect frame(QPoint(0, 0), size().grownBy(margins));
    frame.moveCenter((front ? front->frameGeometry() : usable).center());
    move(keptWithin(frame.left(), frame.width(), usable.left(), usable.right()),
         keptWithin(frame.top(), frame.height(), usable.top(), usable.bottom()));
}

void Window::detachMenuBar()
{
    m_layout->setMenuBar(nullptr);
    // A window that took the bar over since keeps it.
    if (m_menuBar && m_menuBar->parentWidget() == this)
        m_menuBar->setParent(nullptr);
    m_menuBar = nullptr;
}

void Window::MenuBar(::MenuBar *bar)
{
    if (m_menuBar == bar && (!bar || bar->parentWidget() == this))
        return;
    const QSize content(Width(), Height());
    detachMenuBar();
    m_menuBar = bar;
    m_menuHandlers.clear();
    if (bar)
        m_layout->setMenuBar(bar);
    setContentSize(content);
}

void Window::AddMenuHandler(const QString &name, std::function<bool()> handler)
{
    QAction *entry = m_menuBar ? m_menuBar->Lookup(name) : nullptr;
    if (!entry)
        return;
    const bool connected = m_menuHandlers.count(name) > 0;
    m_menuHandlers[name] = std::move(handler);
    if (!connected) {
        connect(entry, &QAction::triggered, this, [this, name] {
            const auto found = m_menuHandlers.find(name);
            if (found != m_menuHandlers.end())
                found->second();
        });
    }
}

void Window::EnableMenuItems()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            window->Event_EnableMenuItems();
    }
}

void Window::Show()
{
    show();
    raise();
    activateWindow();
}

void Window::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (!isVisible())
        return;
    QEventLoop loop;
    m_modalLoop = &loop;
    const QPointer<Window> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
}

void Window::Close()
{
    close();
}

void Window::Event_Open()
{
}

bool Window::Event_CancelClose(bool)
{
    return false;
}

void Window::Event_Close()
{
}

bool Window::Event_KeyDown(const QString &)
{
    return false;
}

void Window::Event_EnableMenuItems()
{
}

void Window::showEvent(QShowEvent *event)
{
    if (!m_opened && m_placement == PlacementParent)
        placeOverFrontWindow();
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Open();
        EnableMenuItems();
    }
}

void Window::closeEvent(QCloseEvent *event)
{
    if (Event_CancelClose(appQuitting)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Window::keyPressEvent(QKeyEvent *event)
{
    // A modifier pressed alone stands for no key.
    const QString key = KeyString(*event);
    if (!key.isEmpty() && Event_KeyDown(key))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void Window::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        EnableMenuItems();
}
