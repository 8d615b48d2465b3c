/*
 * Answers lookups on a parsed profile's entries by tag. It reads texts and first numbers from each
 * entry's value bytes in the profile's byte order, and gives the per-value size of each TIFF field
 * type.
 */
#include "profile.h"

#include <algorithm>

#include "byteorder.h"

namespace dcp {

const Entry *Profile::find(uint16_t tag) const
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [tag](const Entry &entry) { return entry.tag == tag; });
    return found == entries.end() ? nullptr : &*found;
}

std::string Profile::text(uint16_t tag) const
{
    const Entry *entry = find(tag);
    if (!entry || (entry->type != Ascii && entry->type != Byte))
        return {};
    // The text ends at the first NUL, or at the value's end when there is none.
    const auto end = std::find(entry->value.begin(), entry->value.end(), uint8_t(0));
    size_t length = size_t(end - entry->value.begin());
    // Indexing at MaxTextBytes stays inside the value, because this branch runs only when the text
    // is longer than that.
    if (length > MaxTextBytes) {
        length = MaxTextBytes;
        // Back to the first byte of the character that would be cut in two.
        while (length > 0 && (entry->value[length] & 0xC0) == 0x80)
            --length;
    }
    return std::string(entry->value.begin(), entry->value.begin() + ptrdiff_t(length));
}

int64_t Profile::number(uint16_t tag) const
{
    const Entry *entry = find(tag);
    if (!entry || entry->count == 0)
        return -1;
    // int64_t holds every unsigned SHORT or LONG value, so -1 never collides with a real one; LONG
    // 70000 reads as 70000.
    if (entry->type == Short)
        return get16(entry->value.data(), bigEndian);
    if (entry->type == Long)
        return get32(entry->value.data(), bigEndian);
    return -1;
}

// A size of 0 makes the reader refuse the entry, so any type missing here makes the whole file
// unreadable.
unsigned typeSize(uint16_t type)
{
    switch (type) {
    case 1: // BYTE
    case 2: // ASCII
    case 6: // SBYTE
    case 7: // UNDEFINED
        return 1;
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4: // LONG
    case 9: // SLONG
    case 11: // FLOAT
    case 13: // IFD
        return 4;
    case 5: // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
    case 16: // LONG8
    case 17: // SLONG8
    case 18: // IFD8
        return 8;
    default:
        return 0;
    }
}

} // namespace dcp
