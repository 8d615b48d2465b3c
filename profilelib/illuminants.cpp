/*
 * Turns an EXIF light-source value into its name by a linear search of a fixed table, falling back
 * to "Unknown".
 */
#include "illuminants.h"

#include <algorithm>
#include <iterator>

namespace dcp {

namespace {

struct Illuminant
{
    int64_t value;
    const char *name;
};

// Only the listed values have names; the gaps between them, 5 to 8 and 25 to 254, fall through to
// "Unknown".
constexpr Illuminant Illuminants[] = {
    { 0, "Unknown" },
    { 1, "Daylight" },
    { 2, "Fluorescent" },
    { 3, "Tungsten (Incandescent)" },
    { 4, "Flash" },
    { 9, "Fine Weather" },
    { 10, "Cloudy" },
    { 11, "Shade" },
    { 12, "Daylight Fluorescent" },
    { 13, "Day White Fluorescent" },
    { 14, "Cool White Fluorescent" },
    { 15, "White Fluorescent" },
    { 16, "Warm White Fluorescent" },
    { 17, "Standard Light A" },
    { 18, "Standard Light B" },
    { 19, "Standard Light C" },
    { 20, "D55" },
    { 21, "D65" },
    { 22, "D75" },
    { 23, "D50" },
    { 24, "ISO Studio Tungsten" },
    { 255, "Other" },
};

} // namespace

const char *illuminantName(int64_t value)
{
    const auto found = std::find_if(std::begin(Illuminants), std::end(Illuminants),
                                    [value](const Illuminant &i) { return i.value == value; });
    // The -1 that Profile::number gives for a missing entry matches no row, so it also reads
    // "Unknown".
    return found == std::end(Illuminants) ? "Unknown" : found->name;
}

} // namespace dcp
