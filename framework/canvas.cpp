#include "framework/canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Points a drawing context at a painter for as long as it lives.
class DrawingThrough
{
public:
    DrawingThrough(Graphics &graphics, QPainter &painter, QSize size, bool &painting)
        : m_graphics(graphics), m_painting(painting)
    {
        m_graphics.drawThrough(&painter, size);
        m_painting = true;
    }
    ~DrawingThrough()
    {
        m_painting = false;
        m_graphics.drawThrough(nullptr);
    }
    DrawingThrough(const DrawingThrough &) = delete;
    DrawingThrough &operator=(const DrawingThrough &) = delete;

private:
    Graphics &m_graphics;
    bool &m_painting;
};

} // namespace

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
    , m_graphics(&m_surface, [this] { surfaceChanged(); })
{
}

Graphics *Canvas::Graphics()
{
    // Nothing draws before the control shows, so what is composed at the
    // first draw has the size the owner gave the control.
    if (m_painting)
        return &m_graphics;
    return isVisible() && syncSurface() ? &m_graphics : nullptr;
}

void Canvas::Refresh()
{
    repaint();
}

void Canvas::Backdrop(const PicturePtr &picture)
{
    m_backdrop = picture;
    update();
}

// The surface follows the control's size; a new one starts transparent.
bool Canvas::syncSurface()
{
    if (width() < 1 || height() < 1)
        return false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_surface.size() != pixels || m_surface.devicePixelRatio() != ratio) {
        m_surface = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_surface.setDevicePixelRatio(ratio);
        m_surface.fill(Qt::transparent);
    }
    return true;
}

void Canvas::surfaceChanged()
{
    update();
}

void Canvas::Event_Open()
{
    if (Open)
        Open();
}

void Canvas::Event_Paint(::Graphics *g)
{
    if (Paint)
        Paint(g);
}

bool Canvas::Event_MouseDown(int x, int y)
{
    return MouseDown ? MouseDown(x, y) : false;
}

void Canvas::Event_MouseUp(int x, int y)
{
    if (MouseUp)
        MouseUp(x, y);
}

void Canvas::Event_MouseEnter()
{
    if (MouseEnter)
        MouseEnter();
}

void Canvas::Event_MouseExit()
{
    if (MouseExit)
        MouseExit();
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
}

// Paint draws straight onto the control, over the backdrop: composing a
// surface of the control's size at every paint would cost a full-size image
// to clear, fill with pages and copy, which for a large panel is most of the
// window's first paint.
void Canvas::paintEvent(QPaintEvent *)
{
    if (width() < 1 || height() < 1)
        return;
    QPainter painter(this);
    if (m_backdrop)
        painter.drawImage(0, 0, m_backdrop->drawable());
    const DrawingThrough painting(m_graphics, painter, size(), m_painting);
    Event_Paint(&m_graphics);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_pressTaken = Event_MouseDown(at.x(), at.y());
    event->setAccepted(m_pressTaken);
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressTaken) {
        event->ignore();
        return;
    }
    m_pressTaken = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void Canvas::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Event_MouseEnter();
}

void Canvas::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Event_MouseExit();
}
