// The nine pieces of the skinned panel behind the main window's controls.
#pragma once

#include "artwork.h"

namespace Art {

ImageList panelSkin();

} // namespace Art
