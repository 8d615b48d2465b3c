/*
 * Reads only what the profile list needs from each .dcp file: the TIFF-style header, the first
 * directory's entries, and the camera model, profile name and two illuminants. Reader holds the
 * open descriptor and the byte order the header sets, and does every read at a given offset.
 * readFolders counts the files that readProfile accepts.
 */
#include "bench/floorread.h"

#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace {

constexpr uint16_t UniqueCameraModel = 50708;
constexpr uint16_t CalibrationIlluminant1 = 50778;
constexpr uint16_t CalibrationIlluminant2 = 50779;
constexpr uint16_t ProfileName = 50936;

struct Reader
{
    int fd;
    bool bigEndian = false;

    // Positional reads leave the file offset alone; a short read counts as failure.
    bool at(uint64_t offset, void *into, size_t length) const
    {
        return ::pread(fd, into, length, off_t(offset)) == ssize_t(length);
    }
    uint16_t get16(const uint8_t *p) const
    {
        // A header starting with 'M' selects big-endian order; anything else is read
        // little-endian.
        return bigEndian ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
    }
    uint32_t get32(const uint8_t *p) const
    {
        return bigEndian ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                         : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    // The value bytes of a text entry, read where they lie.
    bool text(const uint8_t *entry, std::string &into) const
    {
        // Per the TIFF entry layout, bytes 4 to 7 hold the count and bytes 8 to 11 either hold up
        // to four bytes inline or the offset of the value.
        const uint32_t count = get32(entry + 4);
        if (count <= 4) {
            into.assign(reinterpret_cast<const char *>(entry + 8), count);
        } else {
            into.resize(count);
            if (!at(get32(entry + 8), into.data(), count))
                return false;
        }
        // Cuts the text at its first NUL, so a count of 5 for ABCD and its terminator leaves 4
        // characters.
        into.resize(std::strlen(into.c_str()));
        return true;
    }
};

bool isProfileName(const char *name)
{
    const size_t length = std::strlen(name);
    // The suffix is compared without case, so .DCP also qualifies; names shorter than four
    // characters never do.
    return length >= 4 && ::strcasecmp(name + length - 4, ".dcp") == 0;
}

} // namespace

bool FloorRead::readProfile(const std::string &path, Fields &fields)
{
    Reader reader { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    if (reader.fd < 0)
        return false;
    uint8_t header[8];
    uint8_t countBytes[2];
    bool ok = reader.at(0, header, sizeof header);
    reader.bigEndian = header[0] == 'M';
    const uint32_t ifd = reader.get32(header + 4);
    ok = ok && reader.at(ifd, countBytes, 2);
    // Each directory entry is 12 bytes; a count of 3 reads 36 bytes starting two bytes past the
    // directory offset.
    std::vector<uint8_t> entries(size_t(reader.get16(countBytes)) * 12);
    ok = ok && reader.at(ifd + 2, entries.data(), entries.size());
    bool model = false;
    for (size_t at = 0; ok && at < entries.size(); at += 12) {
        const uint8_t *entry = entries.data() + at;
        switch (reader.get16(entry)) {
        case UniqueCameraModel:
            // A file counts as read only when its camera model was found and read; any failed text
            // read ends the loop.
            ok = model = reader.text(entry, fields.cameraModel);
            break;
        case ProfileName:
            ok = reader.text(entry, fields.profileName);
            break;
        case CalibrationIlluminant1:
            // Illuminants are short values stored inline in the entry's value bytes.
            fields.illuminant1 = reader.get16(entry + 8);
            break;
        case CalibrationIlluminant2:
            fields.illuminant2 = reader.get16(entry + 8);
            break;
        default:
            break;
        }
    }
    ::close(reader.fd);
    return ok && model;
}

int FloorRead::readFolders(const std::vector<std::string> &folders)
{
    int read = 0;
    // One Fields is reused for every file, since only the count of successes is returned.
    Fields fields;
    for (const std::string &folder : folders) {
        DIR *dir = ::opendir(folder.c_str());
        if (!dir)
            continue;
        while (const dirent *entry = ::readdir(dir)) {
            if (isProfileName(entry->d_name) && readProfile(folder + '/' + entry->d_name, fields))
                ++read;
        }
        ::closedir(dir);
    }
    return read;
}
