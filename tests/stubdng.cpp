// A dng.dylib that lacks every function but CVDNGCreate.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t CVDNGCreate(const char *)
{
    return 1;
}
