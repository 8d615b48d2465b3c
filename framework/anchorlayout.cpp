/*
 * Lays out widgets against a design size: each entry keeps a rectangle in design coordinates and a
 * set of anchors, and setGeometry moves or stretches it by how far the current size differs from
 * the design size. The layout owns its items and deletes those it still holds; takeAt hands one
 * over to the caller.
 */
#include "framework/anchorlayout.h"

#include <algorithm>
#include <utility>

#include <QWidget>

AnchorLayout::AnchorLayout(QWidget *container, QSize designSize, QPoint origin)
    : QLayout(container)
    , m_designSize(designSize)
    , m_origin(origin)
{
    // With no margins or spacing, the rectangle given to setGeometry maps design coordinates
    // directly onto it.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AnchorLayout::~AnchorLayout()
{
    for (const Entry &entry : m_entries)
        delete entry.item;
}

void AnchorLayout::add(QWidget *control, const QRect &rect, Anchors anchors)
{
    addChildWidget(control);
    // Rectangles are stored relative to the origin: origin (10, 20) turns (30, 50) into (20, 30).
    m_entries.push_back({ new QWidgetItem(control), rect.translated(-m_origin), anchors });
    invalidate();
}

// A widget added the plain QLayout way stays where it is, locked to the top left.
void AnchorLayout::addItem(QLayoutItem *item)
{
    m_entries.push_back({ item, item->geometry(), Left | Top });
    invalidate();
}

QLayoutItem *AnchorLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_entries[size_t(index)].item : nullptr;
}

QLayoutItem *AnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = m_entries[size_t(index)].item;
    m_entries.erase(m_entries.begin() + index);
    return item;
}

int AnchorLayout::count() const
{
    return int(m_entries.size());
}

QSize AnchorLayout::sizeHint() const
{
    return m_designSize;
}

QSize AnchorLayout::minimumSize() const
{
    // A zero minimum lets the container shrink below its design size; stretched sizes are then
    // clamped at 0.
    return { 0, 0 };
}

QRect AnchorLayout::placed(const Entry &entry, QSize size) const
{
    const auto along = [](int start, int length, int growth, bool near, bool far) {
        // Both anchors stretch; only the far one moves; otherwise the control stays put. With
        // design width 400 shown at 500, a Right-anchored control at x 300 moves to 400, and a
        // Left|Right one of width 80 grows to 180.
        if (near && far)
            return std::pair(start, std::max(0, length + growth));
        if (far)
            return std::pair(start + growth, length);
        return std::pair(start, length);
    };
    const QRect &r = entry.rect;
    const auto [x, width] = along(r.x(), r.width(), size.width() - m_designSize.width(),
                                  entry.anchors.testFlag(Left), entry.anchors.testFlag(Right));
    const auto [y, height] = along(r.y(), r.height(), size.height() - m_designSize.height(),
                                   entry.anchors.testFlag(Top), entry.anchors.testFlag(Bottom));
    return { x, y, width, height };
}

void AnchorLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Hidden controls are placed too, so they show where they belong.
    for (const Entry &entry : m_entries) {
        const QRect place = placed(entry, rect.size()).translated(rect.topLeft());
        if (QWidget *control = entry.item->widget())
            control->setGeometry(place);
        else
            entry.item->setGeometry(place);
    }
}
