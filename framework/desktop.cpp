#include "framework/desktop.h"

#include <memory>
#include <utility>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "framework/msgbox.h"

namespace {

Desktop::Opener &installedOpener()
{
    static Desktop::Opener opener;
    return opener;
}

// macOS opens through the platform itself; elsewhere the desktop's opener
// program tells by its exit status whether anything could open the address.
QString openerProgram()
{
#ifdef Q_OS_MACOS
    return {};
#else
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#endif
}

// Runs without blocking. The process has no parent and no pipes: an opener
// that runs the viewer in the foreground may outlive the program, and must
// neither be killed by a destructor at quit nor write into a closed pipe.
// It frees itself when it ends. The answer comes once: at a quick end, by
// its status, or when `grace` has passed, as opened, while the opener runs on.
void runOpener(const QString &program, const QUrl &url, const Desktop::Answer &answer,
               std::chrono::milliseconds grace)
{
    auto *process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto judge = [pending = std::make_shared<Desktop::Answer>(answer)](bool opened) {
        if (const Desktop::Answer once = std::exchange(*pending, nullptr))
            once(opened);
    };
    const auto ended = [process, judge](bool opened) {
        process->deleteLater();
        judge(opened);
    };
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    QTimer::singleShot(grace, process, [judge] { judge(true); });
    // Encoded, so a file name that is not UTF-8 reaches the opener byte for byte.
    process->start(program, { QString::fromLatin1(url.toEncoded()) });
}

} // namespace

namespace Desktop {

void open(const QUrl &url, const QObject *context, Answer answer)
{
    const Answer guarded = [context = QPointer<const QObject>(context), answer = std::move(answer)](bool opened) {
        if (context)
            answer(opened);
    };
    if (const Opener &opener = installedOpener())
        opener(url, guarded);
    else if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        guarded(false); // no desktop to open anything on
    else
        openWithDesktop(url, guarded);
}

Answer tellWhenNotOpened(const QString &message)
{
    return [message](bool opened) {
        if (!opened)
            MsgBox(message);
    };
}

void openWithDesktop(const QUrl &url, const Answer &answer, std::chrono::milliseconds grace)
{
    const QString program = openerProgram();
    if (program.isEmpty())
        answer(QDesktopServices::openUrl(url));
    else
        runOpener(program, url, answer, grace);
}

void setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace Desktop
