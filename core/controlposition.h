// A control's top-left corner in global screen coordinates.
#pragma once

#include <cstdint>

class QWidget;

namespace Extensions {

// Adds the offsets of the enclosing widgets up to the top-level window,
// whose content position is global; the same point as
// control->mapToGlobal(QPoint(0, 0)). A control in no window answers its own
// position. Throws NilObjectException for a nil control.
void ControlAbsolutePosition(const QWidget *control, int32_t &x, int32_t &y);

} // namespace Extensions
