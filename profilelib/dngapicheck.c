// Compiled as C, so that the library's interface stays plain C.
#include "dngapi.h"
