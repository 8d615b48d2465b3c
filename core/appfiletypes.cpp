/*
 * Keeps the three file types in optional slots. Initialize builds them, and release empties them.
 * DNGProfile throws NilObjectException when it is asked before Initialize or after release.
 */
#include "core/appfiletypes.h"

#include <optional>

#include "core/errors.h"

namespace {

std::optional<FileType> pAny;
std::optional<FileType> pZip;
std::optional<FileType> pDNGProfile;

void create(std::optional<FileType> &property, const char *name, const char *extensions)
{
    // Both codes are the same string for every type; extensions are separated by semicolons, and
    // the any type has none.
    property = FileType { QString::fromLatin1(name), QString::fromLatin1(extensions),
                          QStringLiteral("????"), QStringLiteral("????") };
    property->toString();
}

} // namespace

namespace AppFileTypes {

void Initialize()
{
    create(pAny, "special/any", "");
    create(pZip, "zip", ".zip;.ZIP");
    create(pDNGProfile, "DNGProfile", ".DCP;.dcp");
}

void release()
{
    pAny.reset();
    pZip.reset();
    pDNGProfile.reset();
}

const FileType &DNGProfile()
{
    if (!pDNGProfile)
        throw NilObjectException("AppFileTypes.DNGProfile before the file types were created");
    return *pDNGProfile;
}

} // namespace AppFileTypes
