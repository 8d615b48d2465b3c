// libFuzzer target for the profile library: parses the input, gives it a new
// name, lays it out again and checks that the result reads back the same (or
// that the writer refused it for passing the reader's limits); then runs the
// same bytes through the exported functions on a file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "dngapi.h"
#include "reader.h"
#include "writer.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A name taken from the input, so names of every length and byte reach the writer.
std::string nameFrom(const uint8_t *data, size_t size)
{
    std::string name;
    for (size_t i = 0; i < size && i < 40 && data[i] != 0; ++i)
        name.push_back(char(data[i]));
    return name;
}

// Whether the input, named `name`, can be written: the writer refuses (before
// it allocates) exactly what the reader would refuse.
bool writable(const dcp::Profile &named)
{
    const bool fits = !named.entries.empty() && named.entries.size() <= dcp::MaxEntries
        && dcp::layoutSize(named) <= dcp::MaxFileSize;
    check(dcp::write(named).has_value() == fits);
    return fits;
}

void roundTripInMemory(const uint8_t *data, size_t size)
{
    std::optional<dcp::Profile> profile = dcp::read({ data, size });
    if (!profile)
        return;
    const std::string name = nameFrom(data, size);
    std::vector<uint8_t> nameBytes;
    dcp::setProfileName(*profile, name, nameBytes);
    if (!writable(*profile))
        return;
    const std::optional<std::vector<uint8_t>> written = dcp::write(*profile);

    const std::optional<dcp::Profile> again = dcp::read(*written);
    check(again.has_value());
    check(again->bigEndian == profile->bigEndian);
    check(again->entries.size() == profile->entries.size());
    check(again->text(dcp::ProfileName) == name);
    for (const dcp::Entry &entry : profile->entries) {
        const dcp::Entry *copy = again->find(entry.tag);
        check(copy && copy->type == entry.type && copy->count == entry.count
              && std::equal(copy->value.begin(), copy->value.end(), entry.value.begin(),
                            entry.value.end()));
    }
    check(dcp::write(*again) == written);
}

std::vector<uint8_t> contentsOf(const std::string &path)
{
    std::vector<uint8_t> bytes;
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;)
            bytes.push_back(uint8_t(c));
        std::fclose(file);
    }
    return bytes;
}

void roundTripThroughFile(const uint8_t *data, size_t size)
{
    static const std::string path = "/tmp/fuzz_profile." + std::to_string(::getpid()) + ".dcp";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const int32_t handle = CVDNGCreate(path.c_str());
    // Opening reads the file piecewise; it must accept exactly what the
    // whole-buffer reader accepts.
    check((handle > 0) == dcp::read({ data, size }).has_value());
    CVDNGGetCameraModel(handle);
    CVDNGGetCameraProfileCalibrationIlluminant1(handle);
    CVDNGGetCameraProfileCalibrationIlluminant2(handle);
    const std::string name = nameFrom(data + size / 2, size - size / 2);
    CVDNGSetCameraProfileName(handle, name.c_str());
    CVDNGSaveToFile(handle, path.c_str());
    CVDNGDelete(handle);
    if (handle > 0) {
        std::optional<dcp::Profile> named = dcp::read({ data, size });
        std::vector<uint8_t> nameBytes;
        dcp::setProfileName(*named, name, nameBytes);
        if (writable(*named)) {
            const int32_t reopened = CVDNGCreate(path.c_str());
            check(reopened > 0 && CVDNGGetCameraProfileName(reopened) == name);
            CVDNGDelete(reopened);
        } else {
            check(contentsOf(path) == std::vector<uint8_t>(data, data + size));
        }
    }
    ::unlink(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    roundTripInMemory(data, size);
    roundTripThroughFile(data, size);
    return 0;
}
