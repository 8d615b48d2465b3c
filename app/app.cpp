#include "app/app.h"

#include <exception>

#include <QTimer>

#include "app/unhandledexception.h"
#include "core/preferences.h"
#include "framework/terminationsignals.h"
#include "windows/velmorawindow.h"

App::App(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

App *App::instance()
{
    return qobject_cast<App *>(QCoreApplication::instance());
}

bool App::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    return false;
}

int App::RuntimeRun()
{
    QTimer::singleShot(0, this, &App::Event_Open);
    // Behind the opening: a termination signal while it runs, before the loop
    // could take it up, ends the program at once.
    QTimer::singleShot(0, this, [this] { quitOnTerminationSignals(this); });
    const int status = exec();
    Event_Close();
    // The closed main window goes now, before module state is released.
    sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

void App::Event_Open()
{
    Preferences::Initialize(QStringLiteral("DNGVelmora"));
    (new VelmoraWindow)->Show();
}

void App::Event_Close()
{
    Preferences::saveUserPrefs();
}
