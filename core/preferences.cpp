#include "core/preferences.h"

#include <memory>

#include "core/errors.h"
#include "core/preferencefile.h"
#include "framework/temporaryfile.h"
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
    const FolderItem folder = UserFolders::preferences();
    const FolderItem file = folder.Child(name);
    // Each save that a crash or a kill ended left its temporary file beside the file.
    TemporaryFile::removeLeftovers(folder.path(), file.path().filename());
    store = std::make_unique<PreferenceFile>(file);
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
