// Small shared dialogs.
#pragma once

#include <QString>

class QWidget;

namespace Utilities {

// Asks an OK/Cancel question about an action that cannot be undone; Cancel is
// the default. Window-modal to `parent` when given, application-modal without.
// True only when the user chose OK.
bool confirm(const QString &message, QWidget *parent);

} // namespace Utilities
