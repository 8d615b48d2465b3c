#include "core/preferences.h"

#include <memory>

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
