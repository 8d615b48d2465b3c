// Places the controls of one container at fixed rectangles and keeps each
// control's distance to the container sides it is anchored to: anchored
// left and right it stretches, anchored right only it moves with the right
// side, anchored to neither it keeps its place; likewise top and bottom.
#pragma once

#include <vector>

#include <QLayout>
#include <QRect>
#include <QSize>

class AnchorLayout : public QLayout
{
    Q_OBJECT

public:
    enum Anchor {
        Left = 0x1,
        Top = 0x2,
        Right = 0x4,
        Bottom = 0x8,
    };
    Q_DECLARE_FLAGS(Anchors, Anchor)

    // Installs itself on `container`. The rectangles given to add() hold at
    // the container size `designSize`; they are in coordinates whose origin
    // lies at `origin` of the container's own (a container inside a window
    // passes its design position, so its controls are given in window
    // coordinates).
    AnchorLayout(QWidget *container, QSize designSize, QPoint origin = {});
    ~AnchorLayout() override;

    // `control` must be a child of the container.
    void add(QWidget *control, const QRect &rect, Anchors anchors);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

private:
    struct Entry
    {
        QLayoutItem *item;
        QRect rect; // in the container's coordinates at the design size
        Anchors anchors;
    };

    QRect placed(const Entry &entry, QSize size) const;

    QSize m_designSize;
    QPoint m_origin;
    std::vector<Entry> m_entries;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AnchorLayout::Anchors)
