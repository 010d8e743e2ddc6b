#pragma once
// What the desktop offers the program: opening links, starting programs, the
// memory load. (The system's date format is common/systemdates.h.)

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace ruz::ui {

// Hands a link to the desktop (mail program, browser). Tests put their own opener.
bool openUrl(const QUrl& url);
void setUrlOpener(std::function<bool(const QUrl&)> opener);  // empty: back to the desktop
// Hands a link to the desktop; when no program takes it, the user is told so
// and shown the address, to copy it by hand.
void openLink(const QUrl& url, const QString& address, QWidget* parent = nullptr);

// Starts another program of ours with an argument list (no shell), not
// waiting for it; false when it could not be started. Tests put their own starter.
bool startProgram(const QString& path, const QStringList& arguments);
void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter);  // empty: really start

// Puts a window in the middle of its screen.
void centreOnScreen(QWidget& window);

// The share of memory in use, in percent, as the kernel reports it.
int memoryLoadPercent();

// A mailto link whose subject and body are encoded, so that no character of
// theirs can change the link.
QUrl mailLink(const QString& address, const QString& subject, const QString& body);

}  // namespace ruz::ui
