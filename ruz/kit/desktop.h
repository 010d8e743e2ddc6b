#pragma once
// What the desktop offers the program: opening links, the memory load, the
// system's date separator.

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace ruz::ui {

// Hands a link to the desktop (mail program, browser). Tests put their own opener.
bool openUrl(const QUrl& url);
void setUrlOpener(std::function<bool(const QUrl&)> opener);  // empty: back to the desktop

// Puts a window in the middle of its screen.
void centreOnScreen(QWidget& window);

// The share of memory in use, in percent, as the kernel reports it.
int memoryLoadPercent();

// The separator between day, month and year in the system's short date format.
QString systemDateSeparator();
// d/MM/yyyy with the system's separator: 5/03/2009.
QString shortDate(const QDate& date);

// A mailto link whose subject and body are encoded, so that no character of
// theirs can change the link.
QUrl mailLink(const QString& address, const QString& subject, const QString& body);

}  // namespace ruz::ui
