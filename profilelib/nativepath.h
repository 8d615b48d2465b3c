// The library's path forms: "/Volumes/<volume>/<rest>", where the root volume
// has the empty name ("/Volumes//home/u/x.dcp" is "/home/u/x.dcp"), and plain
// absolute paths.
#pragma once

#include <optional>
#include <string>

namespace dcp {

// The file-system path; nothing for a null, empty or relative path, which
// would depend on the working directory.
std::optional<std::string> nativePath(const char *path);

} // namespace dcp
