// The popup menu's skin: left cap, fill and handle, closed and open.
#pragma once

#include "artwork.h"

namespace Art {

ImageList popupSkin();

} // namespace Art
