// A filled rectangle with a border whose top and left edges may take another
// colour than its bottom and right edges. Other controls may sit on it.
#pragma once

#include <QColor>
#include <QWidget>

class Rectangle : public QWidget
{
    Q_OBJECT

public:
    explicit Rectangle(QWidget *parent = nullptr);

    QColor FillColor() const { return m_fillColor; }
    void FillColor(const QColor &colour);
    int BorderWidth() const { return m_borderWidth; }
    void BorderWidth(int width);
    QColor TopLeftColor() const { return m_topLeftColor; }
    void TopLeftColor(const QColor &colour);
    QColor BottomRightColor() const { return m_bottomRightColor; }
    void BottomRightColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fillColor { Qt::white };
    QColor m_topLeftColor { Qt::black };
    QColor m_bottomRightColor { Qt::black };
    int m_borderWidth = 1;
};
