// The eight C functions of dng.dylib. Handles > 0 are open profiles; 0 or less
// means refused. Returned texts stay valid until the next call for the handle.
// Plain C, so that C and C++ callers alike can include it.
#pragma once

#include <stdint.h>

#define DNG_EXPORT __attribute__((visibility("default")))

// What a save answers: > 0 when it wrote the profile, 0 when it wrote nothing
// for a reason other than the two below, and one of these when it wrote
// nothing. Callers that ignore the answer lose nothing.
enum {
    // The file is no longer the one read or last written for the handle
    // (replaced, gone, or changing under the save).
    CVDNGSaveFileChanged = -1,
    // The file system had no room for it (ENOSPC, EDQUOT): the reason is the
    // answer's own, as nothing promises errno once the call has returned.
    CVDNGSaveDiskFull = -2
};

#ifdef __cplusplus
extern "C" {
#endif

DNG_EXPORT int32_t CVDNGCreate(const char *path);
DNG_EXPORT void CVDNGDelete(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraModel(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileName(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle);
DNG_EXPORT void CVDNGSetCameraProfileName(int32_t handle, const char *utf8Name);
DNG_EXPORT int32_t CVDNGSaveToFile(int32_t handle, const char *path);

#ifdef __cplusplus
}
#endif
