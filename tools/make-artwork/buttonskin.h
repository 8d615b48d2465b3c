// The push button's four skins: normal, hover, pressed and disabled.
#pragma once

#include "artwork.h"

namespace Art {

ImageList buttonSkin();

} // namespace Art
