// Opening the maker's web site, from the Help menu and the About window.
#pragma once

class QObject;

namespace Maker {

// Opens the site in the web browser, or tells the user that it could not,
// unless the asking `window` is gone by then.
void ShowWebsite(const QObject *window);

} // namespace Maker
