// Calls back once, as soon as a watched window has been painted for the first
// time. A window's paint pass runs within one event; the call back comes from
// a zero timer, queued at the pass's first Paint event, so it runs once the
// whole window is on screen.
#pragma once

#include <functional>

#include <QObject>

class QWidget;

class FirstPaint : public QObject
{
public:
    using Watched = std::function<bool(const QWidget *window)>;
    using Painted = std::function<void(QWidget *window)>;

    // Watches every widget of the application until the first paint of a
    // window that `watched` accepts.
    FirstPaint(Watched watched, Painted painted, QObject *parent);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    Watched m_watched;
    Painted m_painted;
    bool m_seen = false;
};
