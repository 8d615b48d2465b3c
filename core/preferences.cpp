#include "core/preferences.h"

#include <memory>

#include <QStandardPaths>

#include "core/preferencefile.h"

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
    const FolderItem folder = FolderItem::fromQString(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    store = std::make_unique<PreferenceFile>(folder.Child(name));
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
