// Preferences files that no save of the program writes, made around one
// entry (key "cameraselection", value "Phase One") to lie at or past the
// reader's limits. Shared by the dictionary file's, the preference store's
// and the start-up's tests.
#pragma once

#include <QByteArray>

namespace HostileSettings {

// The deepest element lies `depth` elements deep, the root counted as 1.
QByteArray nested(int depth);

// `bytes` long, made so by blanks after the root.
QByteArray ofSize(qsizetype bytes);

} // namespace HostileSettings
