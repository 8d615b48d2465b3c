#include "app/startup.h"

#include <csignal>
#include <exception>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/app.h"
#include "app/modulestate.h"
#include "app/unhandledexception.h"
#include "core/appfiletypes.h"
#include "core/resourcefolder.h"
#include "windows/appversion.h"
#include "windows/menubar1.h"

namespace {

void InitFileTypes()
{
    AppFileTypes::Initialize();
}

// Translations of the program's texts for the user's language, when the
// resources hold them; without them every text reads in English.
void InitTranslations(App &app)
{
    auto *translator = new QTranslator(&app);
    const FolderItem resources = Extensions::GetResourceFolder(&app);
    if (!resources.isNull()
        && translator->load(QLocale(), QStringLiteral("velmora"), QStringLiteral("_"),
                            resources.Child(QStringLiteral("translations")).NativePath()))
        QCoreApplication::installTranslator(translator);
}

void NewAppInstance(int &argc, char **argv)
{
    auto *app = new App(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DNG Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(AppVersion::MajorVersion)
                                                .arg(AppVersion::MinorVersion)
                                                .arg(AppVersion::BugVersion));
    InitTranslations(*app);
    // Without a parent the bar is the application's own, the one macOS shows
    // while no window holds it.
    MenuBar1::instance();
}

} // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void Startup(int &argc, char **argv)
{
    IgnoreFileSizeSignal();
    InitFileTypes();
    NewAppInstance(argc, argv);
}

int Main(int &argc, char **argv)
{
    try {
        Startup(argc, argv);
        return App::instance()->RuntimeRun();
    } catch (...) {
        UnhandledException(std::current_exception());
    }
    return EXIT_FAILURE;
}

int ProgramEntry(int &argc, char **argv)
{
    const int status = Main(argc, argv);
    releaseModuleState();
    delete QCoreApplication::instance();
    return status;
}
