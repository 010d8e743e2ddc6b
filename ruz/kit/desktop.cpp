/*
 * Opens links, starts programs, builds mailto links, centres windows and works out the memory load
 * from the kernel's figures. Two process-wide hooks, empty until set, stand in for the desktop:
 * openUrl and openLink consult one, startProgram the other. With a hook set, or without xdg-open,
 * openLink has its answer at once from openUrl; otherwise the answer comes later through the event
 * loop, from a process that outlives the call.
 */
#include "desktop.h"

#include "dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QStandardPaths>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace ruz::ui {

namespace {
std::function<bool(const QUrl&)> urlOpener;
}

bool openUrl(const QUrl& url)
{
    return urlOpener ? urlOpener(url) : QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<bool(const QUrl&)> opener)
{
    urlOpener = std::move(opener);
}

namespace {

void tellNoProgramTakes(const QString& address, QWidget* parent)
{
    Dialogs::instance().information(
        QCoreApplication::translate("ruz::ui::Desktop", "No program on this computer opens this link.\nThe address, to copy:\n\n%1").arg(address), parent);
}

}  // namespace

void openLink(const QUrl& url, const QString& address, QWidget* parent)
{
    // On a desktop with xdg-open, Qt hands the link over without waiting for
    // the answer; asked directly, xdg-open says whether a program took it.
    const QString xdgOpen = urlOpener ? QString() : QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!openUrl(url))
            tellNoProgramTakes(address, parent);
        return;
    }
    // Owned by the application, since it runs on after this function returns; the handler below
    // that sees it end also deletes it.
    auto* process = new QProcess(QCoreApplication::instance());
    // The window may be destroyed before xdg-open answers; the pointer is then null instead of
    // dangling.
    const QPointer<QWidget> window(parent);
    QObject::connect(process, &QProcess::finished, process, [process, address, window](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            tellNoProgramTakes(address, window);
        process->deleteLater();
    });
    // A process that fails to start never emits finished, so it is told and deleted here. A crash
    // does emit finished, and handling it here too would tell the user twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, address, window](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            tellNoProgramTakes(address, window);
            process->deleteLater();
        }
    });
    process->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

void centreOnScreen(QWidget& window)
{
    // On a 1920 by 1080 area at 0,0 a 400 by 300 window moves to x 959 - 199 = 760, y 539 - 149 =
    // 390.
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

int memoryLoadPercent()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    qint64 available = 0;
    const QRegularExpression line(QStringLiteral("^(MemTotal|MemAvailable):\\s+(\\d+)"),
                                  QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(QString::fromLatin1(meminfo.readAll()));
    while (matches.hasNext()) {
        const auto match = matches.next();
        (match.captured(1) == QLatin1String("MemTotal") ? total : available) = match.captured(2).toLongLong();
    }
    // With 16000 total and 4000 available this gives 75; multiplying first keeps the integer
    // division from yielding 0.
    return total > 0 ? int((total - available) * 100 / total) : 0;
}

namespace {

std::function<bool(const QString&, const QStringList&)>& programStarter()
{
    static std::function<bool(const QString&, const QStringList&)> starter;
    return starter;
}

}  // namespace

bool startProgram(const QString& path, const QStringList& arguments)
{
    if (programStarter())
        return programStarter()(path, arguments);
    return QProcess::startDetached(path, arguments);
}

void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter)
{
    programStarter() = std::move(starter);
}

QUrl mailLink(const QString& address, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Taken as decoded text: a percent sign in the address stands for itself.
    url.setPath(address);
    // Every character but the unreserved ones is percent-encoded: "&", "?",
    // "#" and spaces in a callsign stay part of the subject.
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
                     + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)),
                 QUrl::StrictMode);
    return url;
}

}  // namespace ruz::ui
