// Opening a folder, a document or a web address with the desktop's default
// application. Tests replace the opener to see what would be opened.
#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QString>
#include <QUrl>

namespace Desktop {

// Called once with whether the desktop opened the address.
using Answer = std::function<void(bool opened)>;
using Opener = std::function<void(const QUrl &url, const Answer &answer)>;

// The answer may come later, from the event loop; it is dropped when
// `context` is destroyed first.
void open(const QUrl &url, const QObject *context, Answer answer);
// The answer that tells the user `message` when the address did not open.
Answer tellWhenNotOpened(const QString &message);

// How long the desktop's opener program may run before it counts as having
// opened the address: without a desktop it knows, xdg-open runs the viewer
// itself and ends only when the user closes it, with the viewer's status.
inline constexpr std::chrono::milliseconds openerGracePeriod = std::chrono::seconds(3);

// The desktop's own opener program where it has one (xdg-open), judged by its
// exit status when it ends within `grace` and counted as opened when it runs
// on; otherwise the platform's, which only knows whether a launcher started.
// open() uses it on every platform but the offscreen one.
void openWithDesktop(const QUrl &url, const Answer &answer, std::chrono::milliseconds grace = openerGracePeriod);
// Installs `opener` in place of the desktop's; an empty one restores the default.
void setOpener(Opener opener);

} // namespace Desktop
