#pragma once
// About the program: its name, version and purpose, the makers' mail address
// (a click writes to them) and the credits of the data shipped with it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace ruz {

class LogbookSession;
class Settings;

// The mail to the makers, from the callsign given ("Da " + callsign as subject).
QUrl contactMailLink(const Settings& settings, const QString& callsign);
// Opens the mail to the makers with the station's callsign from INFO; the
// Help menu's "@ Email-me" and the About window's address both write it.
void writeToTheMakers(LogbookSession& session, const Settings& settings, QWidget* parent);

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(LogbookSession& session, const Settings& settings, QWidget* parent);

    void contactClicked();
    // The contact label looks like a link while the pointer is over it.
    void contactHovered();
    void infoPanelHovered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* contactLabel;  // the contact address
    QFrame* infoPanel;
    QPushButton* okButton;
    QLabel* credits;

    LogbookSession& m_session;
    const Settings& m_settings;
};

}  // namespace ruz
