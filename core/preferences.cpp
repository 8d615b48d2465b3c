#include "core/preferences.h"

#include <memory>

#include "core/errors.h"
#include "core/preferencefile.h"
#include "framework/userfolders.h"

namespace {

std::unique_ptr<PreferenceFile> store;

} // namespace

namespace Preferences {

PreferenceFile *userPrefs()
{
    return store.get();
}

PreferenceFile &existingUserPrefs(const char *user)
{
    if (!store)
        throw NilObjectException(std::string(user) + ": no preferences store");
    return *store;
}

void Initialize(const QString &name)
{
    if (name.isEmpty())
        return;
    store = std::make_unique<PreferenceFile>(UserFolders::preferences().Child(name));
}

void saveUserPrefs()
{
    if (store)
        store->save();
}

void release()
{
    store.reset();
}

} // namespace Preferences
