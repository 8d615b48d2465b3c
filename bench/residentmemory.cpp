/*
 * Reads the process's current and peak resident memory from the Linux file /proc/self/status. Each
 * reading scans the file for the line that begins with the field's name and parses the kB number
 * after it.
 */
#include "bench/residentmemory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A field of /proc/self/status in kB.
long statusKilobytes(const char *field)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long result = -1;
    char line[256];
    const size_t length = std::strlen(field);
    // Stops at the first matching line. The result stays -1 when the file cannot be opened or the
    // field is absent.
    while (result < 0 && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0)
            result = std::strtol(line + length, nullptr, 10);
    }
    std::fclose(status);
    return result;
}

} // namespace

long ResidentMemory::currentKilobytes()
{
    return statusKilobytes("VmRSS:");
}

long ResidentMemory::peakKilobytes()
{
    return statusKilobytes("VmHWM:");
}
