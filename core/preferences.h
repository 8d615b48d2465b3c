// The program's one preferences store, kept in a file of the user's
// preferences folder.
#pragma once

#include <QString>

class PreferenceFile;

namespace Preferences {

// The store; nullptr until Initialize has run with a name.
PreferenceFile *userPrefs();

// Opens the store on the file `name` in the user's preferences folder;
// nothing for the empty name.
void Initialize(const QString &name);
void saveUserPrefs();
void release();

} // namespace Preferences
