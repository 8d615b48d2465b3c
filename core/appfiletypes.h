// The file types the application registers at start: any file, zip archives
// and DNG camera profiles.
#pragma once

#include "framework/filetype.h"

namespace AppFileTypes {

void Initialize();
void release();

// The profile type; its text form "DNGProfile" names it to the profile list's drop.
const FileType &DNGProfile();

} // namespace AppFileTypes
