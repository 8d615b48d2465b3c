// The binding to the profile library dng.dylib. The library is loaded from the
// executable's own folder, never from the working directory, and stays loaded
// for the life of the process: it holds every open profile. Each call looks
// its function up by name; a missing library or function throws
// FunctionNotFoundException and the call is not made.
#pragma once

#include <cstdint>

#include <QByteArray>

namespace DNGLibrary {

int32_t CVDNGCreate(const QByteArray &path);
void CVDNGDelete(int32_t handle);
// Texts are the library's bytes up to the NUL, copied at once.
QByteArray CVDNGGetCameraModel(int32_t handle);
QByteArray CVDNGGetCameraProfileName(int32_t handle);
QByteArray CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle);
QByteArray CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle);
void CVDNGSetCameraProfileName(int32_t handle, const QByteArray &utf8Name);
void CVDNGSaveToFile(int32_t handle, const QByteArray &path);

} // namespace DNGLibrary
