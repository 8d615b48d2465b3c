/*
 * Turns a Profile back into file bytes. setProfileName swaps in a name entry backed by
 * caller-owned storage, and layoutSize gives the output size. write emits the header, the IFD
 * sorted by tag, a zero next-IFD offset, and then the values longer than four bytes.
 */
#include "writer.h"

#include <algorithm>

#include "byteorder.h"
#include "reader.h"

namespace dcp {

void setProfileName(Profile &profile, const std::string &name, std::vector<uint8_t> &storage)
{
    storage.assign(name.begin(), name.end());
    // The trailing NUL is part of the entry's count, so "Cam" gives a count of 4.
    storage.push_back(0);
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return (uint8_t(c) & 0x80) == 0; });
    // The entry's offset is left at 0; write never reads offsets.
    Entry entry { ProfileName, ascii ? Ascii : Byte, uint32_t(storage.size()), storage };
    const auto old = std::find_if(profile.entries.begin(), profile.entries.end(),
                                  [](const Entry &e) { return e.tag == ProfileName; });
    if (old == profile.entries.end())
        profile.entries.push_back(entry);
    else
        *old = entry;
}

namespace {

// Where the values begin: after the header, the IFD and its next-IFD offset.
uint64_t valuesOffset(size_t entries)
{
    return 8 + 2 + 12 * uint64_t(entries) + 4;
}

} // namespace

uint64_t layoutSize(const Profile &profile)
{
    uint64_t total = valuesOffset(profile.entries.size());
    for (const Entry &entry : profile.entries) {
        // Values of four bytes or less live in the IFD and add nothing here; a 7-byte value adds
        // 8.
        if (entry.value.size() > 4)
            total += entry.value.size() + entry.value.size() % 2;
    }
    return total;
}

std::optional<std::vector<uint8_t>> write(const Profile &profile)
{
    const uint64_t total = layoutSize(profile);
    // Checked before any allocation, using the same limits the reader enforces.
    if (profile.entries.empty() || profile.entries.size() > MaxEntries || total > MaxFileSize)
        return std::nullopt;
    std::vector<Entry> entries = profile.entries;
    // Sorts a copy, so the caller's profile keeps its order; the stable sort keeps equal tags in
    // their given order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.tag < b.tag; });

    const bool big = profile.bigEndian;
    uint64_t valuesAt = valuesOffset(entries.size());
    std::vector<uint8_t> out;
    out.reserve(total);
    out.push_back(big ? 'M' : 'I');
    out.push_back(big ? 'M' : 'I');
    put16(out, 0x4352, big);
    put32(out, 8, big);
    put16(out, uint16_t(entries.size()), big);
    for (const Entry &entry : entries) {
        put16(out, entry.tag, big);
        put16(out, entry.type, big);
        put32(out, entry.count, big);
        if (entry.value.size() > 4) {
            put32(out, uint32_t(valuesAt), big);
            // Advances by the padded size, matching what the second loop appends, so each offset
            // points at its own value.
            valuesAt += entry.value.size() + entry.value.size() % 2;
        } else {
            out.insert(out.end(), entry.value.begin(), entry.value.end());
            // Short values are zero-padded to fill the 4-byte field.
            out.resize(out.size() + 4 - entry.value.size(), 0);
        }
    }
    put32(out, 0, big);
    for (const Entry &entry : entries) {
        if (entry.value.size() > 4) {
            out.insert(out.end(), entry.value.begin(), entry.value.end());
            if (entry.value.size() % 2)
                out.push_back(0);
        }
    }
    return out;
}

} // namespace dcp
