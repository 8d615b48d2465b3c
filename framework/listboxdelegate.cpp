#include "framework/listboxdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "framework/celleditor.h"
#include "framework/graphics.h"
#include "framework/keystring.h"
#include "framework/listbox.h"

namespace {

// A drawing context over the cell alone: 0, 0 at its corner, clipped to it.
template<typename Draw> auto inCell(QPainter &painter, const QRect &cell, Draw draw)
{
    painter.save();
    painter.translate(cell.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), cell.size()), Qt::IntersectClip);
    Graphics g(painter, cell.size());
    const auto result = draw(g);
    painter.restore();
    return result;
}

} // namespace

ListboxDelegate::ListboxDelegate(Listbox &list)
    : QStyledItemDelegate(&list)
    , m_list(list)
{
}

void ListboxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int row = index.row();
    const int column = index.column();
    const bool selected = cell.state.testFlag(QStyle::State_Selected);

    // The owner's background, with the selection drawn over it unless the
    // owner took that on too.
    const bool backgroundDone = paintBackground(*painter, cell.rect, row, column);
    if (!m_list.CellBackgroundPaint || (selected && !backgroundDone)) {
        QStyleOptionViewItem panel = cell;
        if (m_list.CellBackgroundPaint)
            panel.backgroundBrush = Qt::NoBrush;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    }

    // The text's place: where the style puts it, inside its margins, on the
    // baseline of a line centred in the cell.
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(cell.font);
    const QPoint textAt(textArea.left() + margin - cell.rect.left(),
                        textArea.top() - cell.rect.top() + (textArea.height() - metrics.height()) / 2 + metrics.ascent());

    const QPalette::ColorGroup group = !cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : cell.state.testFlag(QStyle::State_Active)                               ? QPalette::Active
                                                                                  : QPalette::Inactive;
    QColor textColour = cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const bool textDone = m_list.CellTextPaint && inCell(*painter, cell.rect, [&](Graphics &g) {
        g.ForeColor(textColour);
        g.Bold(cell.font.bold());
        g.Italic(cell.font.italic());
        const bool done = m_list.CellTextPaint(g, row, column, textAt.x(), textAt.y());
        textColour = g.ForeColor();
        return done;
    });

    // The background is done: the style draws the check box and the picture
    // in its own colours, without a focus frame on the cell.
    const QString text = cell.text;
    cell.text.clear();
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.backgroundBrush = Qt::NoBrush;
    cell.features &= ~(QStyleOptionViewItem::Alternate | QStyleOptionViewItem::HasDisplay);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    if (!textDone && !text.isEmpty()) {
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(textColour);
        painter->setClipRect(cell.rect, Qt::IntersectClip);
        const int room = textArea.width() - 2 * margin;
        painter->drawText(cell.rect.topLeft() + textAt, metrics.elidedText(text, cell.textElideMode, room));
        painter->restore();
    }
}

bool ListboxDelegate::paintBackground(QPainter &painter, const QRect &cell, int row, int column) const
{
    return m_list.CellBackgroundPaint
        && inCell(painter, cell, [&](Graphics &g) { return m_list.CellBackgroundPaint(g, row, column); });
}

QWidget *ListboxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new CellEditor(parent);
    editor->setFrame(false);
    // Drops belong to the list: a file dropped here would type its address.
    editor->setAcceptDrops(false);
    m_editor = editor;
    m_editedCell = index;
    return editor;
}

void ListboxDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// The current cell may lie in a row the user never chose, such as the first
// row after the rows were rebuilt: a key ticks or clears a box only in a
// selected row.
bool ListboxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (event->type() == QEvent::KeyPress && !m_list.Selected(index.row()))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool ListboxDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object == m_editor && m_editedCell.isValid()) {
        const QString key = KeyString(*static_cast<QKeyEvent *>(event));
        if (!key.isEmpty() && m_list.CellKeyDown && m_list.CellKeyDown(m_editedCell.row(), m_editedCell.column(), key))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
