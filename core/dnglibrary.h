// The binding to the profile library dng.dylib. The library is loaded from the
// executable's own folder, never from the working directory, and stays loaded
// for the life of the process: it holds every open profile. Each call looks
// its function up by name; a missing library or function throws
// FunctionNotFoundException and the call is not made.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

namespace DNGLibrary {

// What a save did. The library writes only over the file it read or last
// wrote for the handle; FileChanged tells that another file lies there now,
// or none. DiskFull: the file system had no room for the profile.
enum class SaveResult { Saved, NotWritten, FileChanged, DiskFull };

int32_t CVDNGCreate(const QByteArray &path);
void CVDNGDelete(int32_t handle);
// Texts are the library's UTF-8 bytes up to the NUL, decoded at once.
QString CVDNGGetCameraModel(int32_t handle);
QString CVDNGGetCameraProfileName(int32_t handle);
QString CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle);
QString CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle);
void CVDNGSetCameraProfileName(int32_t handle, const QByteArray &utf8Name);
SaveResult CVDNGSaveToFile(int32_t handle, const QByteArray &path);

} // namespace DNGLibrary
