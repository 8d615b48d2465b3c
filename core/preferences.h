// The program's one preferences store, kept in a file of the user's
// preferences folder.
#pragma once

#include <QString>

class PreferenceFile;

namespace Preferences {

// The store; nullptr until Initialize has run with a name.
PreferenceFile *userPrefs();
// The store, for a caller that cannot go on without it: throws
// NilObjectException, naming `user`, while there is none.
PreferenceFile &existingUserPrefs(const char *user);

// Opens the store on the file `name` in the user's preferences folder;
// nothing for the empty name.
void Initialize(const QString &name);
void saveUserPrefs();
void release();

} // namespace Preferences
