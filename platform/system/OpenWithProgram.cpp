#include "platform/system/OpenWithProgram.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace sys {

namespace {
OpenHook& currentHook()
{
    static OpenHook hook;
    return hook;
}
} // namespace

bool openWithProgram(const QUrl& target)
{
    if (!target.isValid() || target.isEmpty())
        return false;
    if (const OpenHook& hook = currentHook())
        return hook(target);
    return QDesktopServices::openUrl(target);
}

void openWithProgram(const QUrl& target, QObject* context, std::function<void(bool opened)> done,
                     std::chrono::milliseconds watch)
{
    // Told once, and only while the one who asked is there to hear it.
    auto told = std::make_shared<bool>(false);
    const auto tell = [told, context = QPointer<QObject>(context), done = std::move(done)](bool opened) {
        if (*told)
            return;
        *told = true;
        if (context && done)
            done(opened);
    };
    if (!target.isValid() || target.isEmpty()) {
        tell(false);
        return;
    }
    if (const OpenHook& hook = currentHook()) {
        tell(hook(target));
        return;
    }
    // The launcher the desktop's own opening uses, run here so that its
    // exit status is heard: started, it may still find no program.
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        tell(QDesktopServices::openUrl(target));
        return;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(launcher);
    process->setArguments({target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
        tell(status == QProcess::NormalExit && code == 0);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        tell(false);
        process->deleteLater();
    });
    QTimer::singleShot(watch, process, [process, tell] {
        tell(true);
        // Left to run, past the program's own end if need be: destroying
        // the process would end the program it opened the file with.
        process->setParent(nullptr);
    });
    process->start();
}

OpenHook setOpenHook(OpenHook hook)
{
    OpenHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

} // namespace sys
