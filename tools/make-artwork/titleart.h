// The two title images across the top of the main window: the emblem with
// its line of description, and the product name.
#pragma once

#include "artwork.h"

namespace Art {

ImageList titleArt();

} // namespace Art
