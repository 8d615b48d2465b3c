// The magnifier that sits inside the search field's white right end cap.
#pragma once

#include "artwork.h"

namespace Art {

ImageList searchIcon();

} // namespace Art
