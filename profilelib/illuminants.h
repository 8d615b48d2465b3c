// Names of the calibration illuminants (EXIF light sources).
#pragma once

#include <cstdint>

namespace dcp {

// The name of a light-source value; "Unknown" for -1 (no value) and for any
// value that has no name.
const char *illuminantName(int64_t value);

} // namespace dcp
