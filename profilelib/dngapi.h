// The eight C functions of dng.dylib. Handles > 0 are open profiles; 0 or less
// means refused. Returned texts stay valid until the next call for the handle.
#pragma once

#include <cstdint>

#define DNG_EXPORT __attribute__((visibility("default")))

// What a save answers: > 0 when it wrote the profile, 0 when it wrote nothing
// for a reason other than the two below, and one of these when it wrote
// nothing because
// - the file is no longer the one read or last written for the handle
//   (replaced, gone, or changing under the save);
inline constexpr int32_t CVDNGSaveFileChanged = -1;
// - the file system had no room for it (ENOSPC, EDQUOT): the reason is the
//   answer's own, as nothing promises errno once the call has returned.
inline constexpr int32_t CVDNGSaveDiskFull = -2;
// Callers that ignore the answer lose nothing.

extern "C" {

DNG_EXPORT int32_t CVDNGCreate(const char *path);
DNG_EXPORT void CVDNGDelete(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraModel(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileName(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle);
DNG_EXPORT const char *CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle);
DNG_EXPORT void CVDNGSetCameraProfileName(int32_t handle, const char *utf8Name);
DNG_EXPORT int32_t CVDNGSaveToFile(int32_t handle, const char *path);

}
