/*
 * Turns an absolute library path into a file-system path: "/Volumes//home/x" keeps its last slash
 * and becomes "/home/x"; other absolute paths pass unchanged.
 */
#include "nativepath.h"

namespace dcp {

std::optional<std::string> nativePath(const char *path)
{
    if (!path || path[0] != '/')
        return std::nullopt;
    const std::string text(path);
    const std::string rootVolume = "/Volumes//";
    if (text.compare(0, rootVolume.size(), rootVolume) == 0)
        return text.substr(rootVolume.size() - 1);
    return text;
}

} // namespace dcp
