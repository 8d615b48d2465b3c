// Calls one function of the binding, named by the first argument, and prints
// "called" or the function-not-found error's function and library. The tests
// place copies of this program in folders with and without a dng.dylib.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <QCoreApplication>

#include "core/dnglibrary.h"
#include "core/errors.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace DNGLibrary;
    const std::map<std::string, std::function<void()>> calls {
        { "CVDNGCreate", [] { CVDNGCreate("/nonexistent.dcp"); } },
        { "CVDNGDelete", [] { CVDNGDelete(0); } },
        { "CVDNGGetCameraModel", [] { CVDNGGetCameraModel(0); } },
        { "CVDNGGetCameraProfileName", [] { CVDNGGetCameraProfileName(0); } },
        { "CVDNGGetCameraProfileCalibrationIlluminant1", [] { CVDNGGetCameraProfileCalibrationIlluminant1(0); } },
        { "CVDNGGetCameraProfileCalibrationIlluminant2", [] { CVDNGGetCameraProfileCalibrationIlluminant2(0); } },
        { "CVDNGSetCameraProfileName", [] { CVDNGSetCameraProfileName(0, "x"); } },
        { "CVDNGSaveToFile", [] { CVDNGSaveToFile(0, "/nonexistent.dcp"); } },
    };
    const auto call = argc > 1 ? calls.find(argv[1]) : calls.end();
    if (call == calls.end())
        return 2;
    try {
        call->second();
        std::printf("called\n");
    } catch (const FunctionNotFoundException &error) {
        std::printf("missing %s %s\n", error.function().c_str(), error.library().c_str());
    }
    return 0;
}
