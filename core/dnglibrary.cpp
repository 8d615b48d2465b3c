#include "core/dnglibrary.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

#include "core/errors.h"
#include "profilelib/dngapi.h"

namespace {

const char LibraryName[] = "./dng.dylib";

// Loaded once and never closed. Without an application object there is no
// executable folder to load from, and nothing is loaded.
void *library()
{
    static void *handle = nullptr;
    if (!handle && QCoreApplication::instance()) {
        const QString folder = QCoreApplication::applicationDirPath();
        if (!folder.isEmpty())
            handle = ::dlopen(QFile::encodeName(folder + QStringLiteral("/dng.dylib")).constData(),
                              RTLD_NOW | RTLD_LOCAL);
    }
    return handle;
}

// The function of that name, looked up by name on its first call in each
// thread and remembered from then on: the library is never closed, so the
// address stays valid, and the list calls these functions tens of thousands
// of times per rebuild. A name not found is looked up again at its next call.
template<typename Function>
Function *function(const char *name)
{
    thread_local std::unordered_map<std::string_view, void *> found;
    const auto known = found.find(name);
    if (known != found.end())
        return reinterpret_cast<Function *>(known->second);
    void *lib = library();
    void *address = lib ? ::dlsym(lib, name) : nullptr;
    if (!address)
        throw FunctionNotFoundException(name, LibraryName);
    found.emplace(name, address);
    return reinterpret_cast<Function *>(address);
}

// The texts of the open profiles, decoded: a list asks every profile for
// them again at every rebuild. Each answer of the library is still compared
// with the bytes the kept text was decoded from, and decoded anew when it
// differs. Forgotten when the profile is closed.
enum Field { CameraModel, ProfileName, Illuminant1, Illuminant2, FieldCount };

struct DecodedText
{
    QByteArray bytes;
    QString text;
};

thread_local std::unordered_map<int32_t, std::array<DecodedText, FieldCount>> t_texts;

QString decoded(int32_t handle, Field field, const char *bytes)
{
    const QByteArrayView answer(bytes ? bytes : "");
    DecodedText &known = t_texts[handle][field];
    if (known.bytes.isNull() || known.bytes != answer) {
        known.bytes = answer.toByteArray();
        known.text = QString::fromUtf8(answer);
    }
    return known.text;
}

} // namespace

namespace DNGLibrary {

int32_t CVDNGCreate(const QByteArray &path)
{
    return function<decltype(::CVDNGCreate)>("CVDNGCreate")(path.constData());
}

void CVDNGDelete(int32_t handle)
{
    function<decltype(::CVDNGDelete)>("CVDNGDelete")(handle);
    t_texts.erase(handle);
}

QString CVDNGGetCameraModel(int32_t handle)
{
    return decoded(handle, CameraModel,
                   function<decltype(::CVDNGGetCameraModel)>("CVDNGGetCameraModel")(handle));
}

QString CVDNGGetCameraProfileName(int32_t handle)
{
    return decoded(handle, ProfileName,
                   function<decltype(::CVDNGGetCameraProfileName)>("CVDNGGetCameraProfileName")(handle));
}

QString CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle)
{
    return decoded(handle, Illuminant1, function<decltype(::CVDNGGetCameraProfileCalibrationIlluminant1)>(
        "CVDNGGetCameraProfileCalibrationIlluminant1")(handle));
}

QString CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle)
{
    return decoded(handle, Illuminant2, function<decltype(::CVDNGGetCameraProfileCalibrationIlluminant2)>(
        "CVDNGGetCameraProfileCalibrationIlluminant2")(handle));
}

void CVDNGSetCameraProfileName(int32_t handle, const QByteArray &utf8Name)
{
    function<decltype(::CVDNGSetCameraProfileName)>("CVDNGSetCameraProfileName")(
        handle, utf8Name.constData());
}

SaveResult CVDNGSaveToFile(int32_t handle, const QByteArray &path)
{
    const int32_t saved = function<decltype(::CVDNGSaveToFile)>("CVDNGSaveToFile")(handle, path.constData());
    if (saved > 0)
        return SaveResult::Saved;
    if (saved == CVDNGSaveDiskFull)
        return SaveResult::DiskFull;
    return saved == 0 ? SaveResult::NotWritten : SaveResult::FileChanged;
}

} // namespace DNGLibrary
