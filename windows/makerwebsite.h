// Opening the maker's web site, from the Help menu and the About window.
#pragma once

namespace Maker {

// Opens the site in the web browser, or tells the user that it could not.
void ShowWebsite();

} // namespace Maker
