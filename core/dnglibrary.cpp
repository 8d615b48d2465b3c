#include "core/dnglibrary.h"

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

template<typename Function>
Function *function(const char *name)
{
    void *lib = library();
    void *address = lib ? ::dlsym(lib, name) : nullptr;
    if (!address)
        throw FunctionNotFoundException(name, LibraryName);
    return reinterpret_cast<Function *>(address);
}

QByteArray copied(const char *text)
{
    return QByteArray(text ? text : "");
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
}

QByteArray CVDNGGetCameraModel(int32_t handle)
{
    return copied(function<decltype(::CVDNGGetCameraModel)>("CVDNGGetCameraModel")(handle));
}

QByteArray CVDNGGetCameraProfileName(int32_t handle)
{
    return copied(
        function<decltype(::CVDNGGetCameraProfileName)>("CVDNGGetCameraProfileName")(handle));
}

QByteArray CVDNGGetCameraProfileCalibrationIlluminant1(int32_t handle)
{
    return copied(function<decltype(::CVDNGGetCameraProfileCalibrationIlluminant1)>(
        "CVDNGGetCameraProfileCalibrationIlluminant1")(handle));
}

QByteArray CVDNGGetCameraProfileCalibrationIlluminant2(int32_t handle)
{
    return copied(function<decltype(::CVDNGGetCameraProfileCalibrationIlluminant2)>(
        "CVDNGGetCameraProfileCalibrationIlluminant2")(handle));
}

void CVDNGSetCameraProfileName(int32_t handle, const QByteArray &utf8Name)
{
    function<decltype(::CVDNGSetCameraProfileName)>("CVDNGSetCameraProfileName")(
        handle, utf8Name.constData());
}

void CVDNGSaveToFile(int32_t handle, const QByteArray &path)
{
    function<decltype(::CVDNGSaveToFile)>("CVDNGSaveToFile")(handle, path.constData());
}

} // namespace DNGLibrary
