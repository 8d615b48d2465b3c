#include "core/controlposition.h"

#include <QWidget>

#include "core/errors.h"

namespace Extensions {

void ControlAbsolutePosition(const QWidget *control, int32_t &x, int32_t &y)
{
    if (!control)
        throw NilObjectException("ControlAbsolutePosition: no control");
    QPoint corner = control->geometry().topLeft();
    // A window's position is already global; a dialog's parent window is not its holder.
    for (const QWidget *holder = control; !holder->isWindow() && holder->parentWidget();) {
        holder = holder->parentWidget();
        corner += holder->geometry().topLeft();
    }
    x = corner.x();
    y = corner.y();
}

} // namespace Extensions
