/*
 * Watches every application event until a Paint reaches a widget whose window the predicate
 * accepts, then stops watching and defers the callback to a zero timer, so it runs once and after
 * the paint pass.
 */
#include "bench/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(Watched watched, Painted painted, QObject *parent)
    : QObject(parent), m_watched(std::move(watched)), m_painted(std::move(painted))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject *object, QEvent *event)
{
    if (!m_seen && event->type() == QEvent::Paint && object->isWidgetType()) {
        QPointer<QWidget> window = static_cast<QWidget *>(object)->window();
        if (m_watched(window)) {
            m_seen = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // The QPointer lets the deferred call skip a window deleted before the timer fires.
            QTimer::singleShot(0, this, [this, window] {
                if (window)
                    m_painted(window);
            });
        }
    }
    return QObject::eventFilter(object, event);
}
