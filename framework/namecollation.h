// The order of names as a file manager shows them: by the rules of the
// user's language, letter case ignored, numbers by their value.
#pragma once

#include <QCollator>

namespace NameCollation {

// The C locale's collation is a plain comparison of code points, letter case
// included; the common order of Unicode's default collation serves there.
QCollator collator();

} // namespace NameCollation
