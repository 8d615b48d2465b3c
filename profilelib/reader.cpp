/*
 * Parses a DCP, a TIFF-like file with a single IFD, from a ByteSource, checking each offset and
 * count against the file size before fetching any bytes. parse reads the header for byte order and
 * magic, then the entry table with its zero next-IFD offset, then each entry's value through
 * entryValue, and refuses duplicate tags. The two read overloads differ only in which values they
 * fetch.
 */
#include "reader.h"

#include <algorithm>

#include "buffersource.h"
#include "byteorder.h"

namespace dcp {

namespace {

constexpr uint16_t Magic = 0x4352;
constexpr uint64_t HeaderSize = 8;
constexpr uint64_t EntrySize = 12;

// Where the entry's value lies, and its bytes when it is held in the IFD or
// `wanted`; false when the value lies outside the file or cannot be read.
bool entryValue(ByteSource &source, std::span<const uint8_t> field, uint64_t fieldOffset,
                Entry &entry, bool bigEndian, bool wanted)
{
    const unsigned size = typeSize(entry.type);
    if (size == 0)
        return false;
    const uint64_t length = uint64_t(entry.count) * size; // at most 2^32 * 8: no overflow
    // A value of four bytes or less sits in the entry's own field, so the span points into the
    // table; one SHORT takes the first 2 of those 4 bytes.
    if (length <= 4) {
        entry.value = field.first(length);
        entry.offset = fieldOffset;
        return true;
    }
    const uint64_t offset = get32(field.data(), bigEndian);
    // Even values that are not wanted must lie inside the file, so both overloads accept and
    // refuse the same files.
    if (!source.holds(offset, length))
        return false;
    entry.offset = offset;
    if (!wanted)
        return true;
    const std::optional<std::span<const uint8_t>> value = source.bytes(offset, length);
    if (!value)
        return false;
    entry.value = *value;
    return true;
}

// Takes a copy so that sorting leaves the profile's entries in file order.
bool hasDuplicateTags(std::vector<Entry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    return std::adjacent_find(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
               return a.tag == b.tag;
           }) != entries.end();
}

template<typename Wanted>
std::optional<Profile> parse(ByteSource &source, Wanted wanted)
{
    const uint64_t fileSize = source.size();
    // The header needs 8 bytes, and the size cap is checked before anything is fetched.
    if (fileSize < HeaderSize || fileSize > MaxFileSize)
        return std::nullopt;
    const std::optional<std::span<const uint8_t>> header = source.bytes(0, HeaderSize);
    if (!header)
        return std::nullopt;
    Profile profile;
    if ((*header)[0] == 'M' && (*header)[1] == 'M')
        profile.bigEndian = true;
    else if ((*header)[0] != 'I' || (*header)[1] != 'I')
        return std::nullopt;
    if (get16(header->data() + 2, profile.bigEndian) != Magic)
        return std::nullopt;

    const uint64_t ifd = get32(header->data() + 4, profile.bigEndian);
    // The IFD may not overlap the header, and its 2-byte count must fit in the file.
    if (ifd < HeaderSize || ifd + 2 > fileSize)
        return std::nullopt;
    const std::optional<std::span<const uint8_t>> countBytes = source.bytes(ifd, 2);
    if (!countBytes)
        return std::nullopt;
    const unsigned count = get16(countBytes->data(), profile.bigEndian);
    // The count is at most 65535 and the IFD offset below 2^32, so this sum cannot overflow 64
    // bits.
    const uint64_t entriesEnd = ifd + 2 + count * EntrySize;
    // The 4-byte next-IFD offset must fit after the table; for example, 3 entries at IFD 8 end at
    // 8 + 2 + 36 = 46, so the file needs at least 50 bytes.
    if (count == 0 || count > MaxEntries || entriesEnd + 4 > fileSize)
        return std::nullopt;
    const std::optional<std::span<const uint8_t>> table = source.bytes(ifd + 2, count * EntrySize + 4);
    if (!table)
        return std::nullopt;
    // A profile is one IFD; a further one (or a loop back) is not a profile.
    if (get32(table->data() + count * EntrySize, profile.bigEndian) != 0)
        return std::nullopt;

    profile.entries.reserve(count);
    for (uint64_t at = 0; at < count * EntrySize; at += EntrySize) {
        const uint8_t *field = table->data() + at;
        Entry entry;
        entry.tag = get16(field, profile.bigEndian);
        entry.type = get16(field + 2, profile.bigEndian);
        entry.count = get32(field + 4, profile.bigEndian);
        // The value field is the last 4 bytes of each 12-byte entry; its file offset is recorded
        // for values held in place.
        if (!entryValue(source, table->subspan(at + 8, 4), ifd + 2 + at + 8, entry,
                        profile.bigEndian, wanted(entry.tag)))
            return std::nullopt;
        profile.entries.push_back(entry);
    }
    if (hasDuplicateTags(profile.entries))
        return std::nullopt;
    return profile;
}

} // namespace

std::optional<Profile> read(std::span<const uint8_t> bytes)
{
    BufferSource source(bytes);
    // Every value is fetched, so all entry spans point into `bytes`, which must outlive the
    // profile.
    return parse(source, [](uint16_t) { return true; });
}

std::optional<Profile> read(ByteSource &source, std::span<const uint16_t> tags)
{
    // The lambda copies the span, not the tags, so `tags` must stay alive for the whole parse.
    return parse(source, [tags](uint16_t tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    });
}

} // namespace dcp
