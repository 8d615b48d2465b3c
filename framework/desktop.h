// Opening a folder, a document or a web address with the desktop's default
// application. Tests replace the opener to see what would be opened.
#pragma once

#include <functional>

#include <QUrl>

namespace Desktop {

using Opener = std::function<bool(const QUrl &)>;

bool open(const QUrl &url);
// Installs `opener` in place of the desktop's; an empty one restores the default.
void setOpener(Opener opener);

} // namespace Desktop
