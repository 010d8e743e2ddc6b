#pragma once
// Links handed to the desktop (mail program, browser), and the mail link the
// program writes.

#include <QString>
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

// A mailto link whose subject and body are encoded, so that no character of
// theirs can change the link.
QUrl mailLink(const QString& address, const QString& subject, const QString& body);

}  // namespace ruz::ui
