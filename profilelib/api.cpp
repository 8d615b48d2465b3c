// The exported functions. No exception leaves them: a failure refuses the
// call (handle 0, empty text, nothing written).
#include "dngapi.h"

#include <cerrno>
#include <mutex>

#include "filesource.h"
#include "framework/fileoperations.h"
#include "handletable.h"
#include "illuminants.h"
#include "nativepath.h"
#include "reader.h"
#include "writer.h"

namespace {

std::mutex &tableLock()
{
    static std::mutex lock;
    return lock;
}

dcp::HandleTable &table()
{
    static dcp::HandleTable handles;
    return handles;
}

int32_t openProfile(const char *path)
{
    const std::optional<std::string> file = dcp::nativePath(path);
    if (!file)
        return 0;
    // Only the fields the getters answer are read: a profile's look tables
    // may run to megabytes.
    static constexpr uint16_t Answered[] = { dcp::UniqueCameraModel, dcp::ProfileName,
                                             dcp::CalibrationIlluminant1,
                                             dcp::CalibrationIlluminant2 };
    dcp::FileSource source(*file);
    if (!source.isOpen())
        return 0;
    const std::optional<dcp::Profile> profile = dcp::read(source, Answered);
    if (!profile)
        return 0;
    dcp::OpenProfile opened { *file,
                              source.identity(),
                              profile->text(dcp::UniqueCameraModel),
                              profile->text(dcp::ProfileName),
                              dcp::illuminantName(profile->number(dcp::CalibrationIlluminant1)),
                              dcp::illuminantName(profile->number(dcp::CalibrationIlluminant2)),
                              false };
    const std::lock_guard guard(tableLock());
    return table().add(std::move(opened));
}

// The file that holds the profile: the file last read or written, at the
// target (the caller renamed it there) or at the profile's own path. Nothing
// when neither holds it: another file took its place, or it is gone.
std::optional<std::string> currentFile(const dcp::OpenProfile &profile, const std::string &target)
{
    for (const std::string *path : { &target, &profile.path }) {
        const std::optional<FileIdentity> atPath = identityAt(path->c_str());
        if (atPath && atPath->sameFile(profile.identity))
            return *path;
    }
    return std::nullopt;
}

enum class SaveResult { Saved, Refused, DiskFull, NotTheProfile, FileChanged };

// Writes the file's current bytes, so that what another program changed in
// it since it was opened is kept; the name only when one was set. Right
// before the written file takes the place of the target, the file read is
// compared again: an edit made meanwhile would be lost.
SaveResult saveOnce(dcp::OpenProfile &profile, const std::string &target)
{
    const std::optional<std::string> source = currentFile(profile, target);
    if (!source)
        return SaveResult::NotTheProfile;
    const std::optional<dcp::FileContents> contents = dcp::readFile(*source);
    if (!contents)
        return SaveResult::Refused;
    std::optional<dcp::Profile> parsed = dcp::read(contents->bytes);
    if (!parsed)
        return SaveResult::NotTheProfile;
    std::vector<uint8_t> nameBytes;
    if (profile.nameChanged)
        dcp::setProfileName(*parsed, profile.profileName, nameBytes);
    const std::optional<std::vector<uint8_t>> bytes = dcp::write(*parsed);
    if (!bytes)
        return SaveResult::Refused;
    const std::string_view data(reinterpret_cast<const char *>(bytes->data()), bytes->size());
    const auto unchanged = [&] { return dcp::unchangedSince(*source, *contents); };
    if (!FileOperations::writeAtomically(target, data, contents->mode, unchanged)) {
        // Taken before the look below, which makes calls of its own.
        const int error = errno;
        if (!unchanged())
            return SaveResult::FileChanged;
        return error == ENOSPC || error == EDQUOT ? SaveResult::DiskFull : SaveResult::Refused;
    }
    // Every save puts a new file in place: the next save must know it as
    // the profile's own.
    if (const std::optional<FileIdentity> written = identityAt(target.c_str())) {
        profile.path = target;
        profile.identity = *written;
    }
    return SaveResult::Saved;
}

// A file that keeps changing under the save is left as the other program
// wrote it.
int32_t saveProfile(dcp::OpenProfile &profile, const std::string &target)
{
    constexpr int MaxAttempts = 5;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        switch (saveOnce(profile, target)) {
        case SaveResult::Saved:
            return 1;
        case SaveResult::Refused:
            return 0;
        case SaveResult::DiskFull:
            return CVDNGSaveDiskFull;
        case SaveResult::NotTheProfile:
            return CVDNGSaveFileChanged;
        case SaveResult::FileChanged:
            break;
        }
    }
    return CVDNGSaveFileChanged;
}

template<typename Call>
auto guarded(Call call, decltype(call()) refused) noexcept
{
    try {
        return call();
    } catch (...) {
        return refused;
    }
}

const char *text(int32_t handle, std::string dcp::OpenProfile::*field, const char *none)
{
    const std::lock_guard guard(tableLock());
    const dcp::OpenProfile *profile = table().find(handle);
    return profile ? (profile->*field).c_str() : none;
}

} // namespace

extern "C" {

int32_t CVDNGCreate(const char *path)
{
    return guarded([path] { return openProfile(path); }, 0);
}

void CVDNGDelete(int32_t handle)
{
    const std::lock_guard guard(tableLock());
    table().remove(handle);
}

const char *CVDNGGetCameraModel(int32_t handle)
{
    return text(handle, &dcp::OpenProfile::cameraModel, "");
}

const char *CVDNGGetCameraProfileName(int32_t handle)
{
    return text(handle, &dcp::OpenProfile::profileName, "");
}

const char *CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle)
{
    return text(handle, &dcp::OpenProfile::illuminant1, "Unknown");
}

const char *CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle)
{
    return text(handle, &dcp::OpenProfile::illuminant2, "Unknown");
}

void CVDNGSetCameraProfileName(int32_t handle, const char *utf8Name)
{
    guarded(
        [=] {
            const std::lock_guard guard(tableLock());
            dcp::OpenProfile *profile = table().find(handle);
            if (!profile || !utf8Name)
                return false;
            profile->profileName = utf8Name;
            profile->nameChanged = true;
            return true;
        },
        false);
}

int32_t CVDNGSaveToFile(int32_t handle, const char *path)
{
    return guarded(
        [=] {
            const std::optional<std::string> target = dcp::nativePath(path);
            const std::lock_guard guard(tableLock());
            dcp::OpenProfile *profile = table().find(handle);
            if (!profile || !target)
                return int32_t(0);
            return saveProfile(*profile, *target);
        },
        int32_t(0));
}

}
