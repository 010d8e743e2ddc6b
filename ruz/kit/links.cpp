/*
 * Opens links through the desktop and builds mailto links. openLink goes one of two ways: through
 * openUrl, whose bool answers at once, or through an xdg-open process, whose exit code answers
 * later by signal. Either way a failure ends in tellNoProgramTakes. An opener that has been set
 * replaces both ways to the desktop.
 */
#include "links.h"

#include "dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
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
        QCoreApplication::translate("ruz::ui::Desktop",
                                    "No program on this computer opens this link.\nThe address, to copy:\n\n%1")
            .arg(address),
        parent);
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
    // Owned by the application, not the window, so that closing the window does not end the
    // process. The QPointer turns null if the window goes first, and the message then has no
    // parent.
    auto* process = new QProcess(QCoreApplication::instance());
    const QPointer<QWidget> window(parent);
    QObject::connect(process, &QProcess::finished, process,
                     [process, address, window](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             tellNoProgramTakes(address, window);
                         process->deleteLater();
                     });
    // A process that fails to start emits no finished signal, so it is told and deleted here. A
    // crash emits both signals and is left to the handler above, which keeps the message to one.
    // Both are connected before start(), which may already report the failure.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, address, window](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             tellNoProgramTakes(address, window);
                             process->deleteLater();
                         }
                     });
    process->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

// Encoding goes through UTF-8 and yields plain ASCII, so fromLatin1 loses nothing: "A & ü" becomes
// "A%20%26%20%C3%BC". A line break in the body becomes %0A.
QUrl mailLink(const QString& address, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // Every character but the unreserved ones is percent-encoded: "&", "?",
    // "#" and spaces in a callsign stay part of the subject.
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
                     + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)),
                 QUrl::StrictMode);
    return url;
}

}  // namespace ruz::ui
