#include "reader.h"

#include <algorithm>

#include "byteorder.h"

namespace dcp {

namespace {

constexpr uint16_t Magic = 0x4352;
constexpr uint64_t HeaderSize = 8;
constexpr uint64_t EntrySize = 12;

// The entry's value bytes; empty span and false when they lie outside the file.
bool entryValue(std::span<const uint8_t> bytes, uint64_t fieldOffset, Entry &entry,
                bool bigEndian)
{
    const unsigned size = typeSize(entry.type);
    if (size == 0)
        return false;
    const uint64_t length = uint64_t(entry.count) * size; // at most 2^32 * 8: no overflow
    if (length <= 4) {
        entry.value = bytes.subspan(fieldOffset, length);
        return true;
    }
    const uint64_t offset = get32(bytes.data() + fieldOffset, bigEndian);
    if (length > bytes.size() || offset > bytes.size() - length)
        return false;
    entry.value = bytes.subspan(offset, length);
    return true;
}

bool hasDuplicateTags(std::vector<Entry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    return std::adjacent_find(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
               return a.tag == b.tag;
           }) != entries.end();
}

} // namespace

std::optional<Profile> read(std::span<const uint8_t> bytes)
{
    if (bytes.size() < HeaderSize || bytes.size() > MaxFileSize)
        return std::nullopt;
    Profile profile;
    if (bytes[0] == 'M' && bytes[1] == 'M')
        profile.bigEndian = true;
    else if (bytes[0] != 'I' || bytes[1] != 'I')
        return std::nullopt;
    if (get16(bytes.data() + 2, profile.bigEndian) != Magic)
        return std::nullopt;

    const uint64_t ifd = get32(bytes.data() + 4, profile.bigEndian);
    if (ifd < HeaderSize || ifd + 2 > bytes.size())
        return std::nullopt;
    const unsigned count = get16(bytes.data() + ifd, profile.bigEndian);
    const uint64_t entriesEnd = ifd + 2 + count * EntrySize;
    if (count == 0 || count > MaxEntries || entriesEnd + 4 > bytes.size())
        return std::nullopt;
    // A profile is one IFD; a further one (or a loop back) is not a profile.
    if (get32(bytes.data() + entriesEnd, profile.bigEndian) != 0)
        return std::nullopt;

    profile.entries.reserve(count);
    for (uint64_t at = ifd + 2; at < entriesEnd; at += EntrySize) {
        Entry entry;
        entry.tag = get16(bytes.data() + at, profile.bigEndian);
        entry.type = get16(bytes.data() + at + 2, profile.bigEndian);
        entry.count = get32(bytes.data() + at + 4, profile.bigEndian);
        if (!entryValue(bytes, at + 8, entry, profile.bigEndian))
            return std::nullopt;
        profile.entries.push_back(entry);
    }
    if (hasDuplicateTags(profile.entries))
        return std::nullopt;
    return profile;
}

} // namespace dcp
