#pragma once
// The running program: the windows that live for the whole run, created in
// the order the logbook expects, the logbook session, and the one way to end.

#include "settings.h"
#include "kit/longwork.h"

#include <QObject>
#include <QString>

namespace ruz {

class LogbookSession;
class SplashWindow;
class UserDataWindow;
class MainWindow;
class DetailWindow;
class WhatsNewWindow;

class Program : public QObject {
    Q_OBJECT
public:
    // Creates, in order: the splash window, the logbook session, the user-data
    // window, the main window, the detail window and the what's-new window.
    Program(const QString& folder, const Settings& settings, QObject* parent = nullptr);
    ~Program() override;

    // Shows the splash window, which opens the logbook. False when the
    // logbook could not be opened (the user has been told why).
    bool start();
    // Closes the connection and tells the application to end.
    void end();
    bool hasEnded() const { return m_ended; }
    // While a long run writes the logbook, the program must not end.
    void setBusy(bool busy) { m_busy = busy; }
    bool isBusy() const { return m_busy || ui::longWorkRunning(); }  // a long work runs

    const Settings& settings() const { return m_settings; }
    Settings& settings() { return m_settings; }
    LogbookSession& session() const { return *m_session; }
    SplashWindow& splash() const { return *m_splash; }
    UserDataWindow& userData() const { return *m_userData; }
    MainWindow& mainWindow() const { return *m_main; }
    DetailWindow& detail() const { return *m_detail; }
    WhatsNewWindow& whatsNew() const { return *m_whatsNew; }

private:
    Settings m_settings;
    SplashWindow* m_splash;
    LogbookSession* m_session;
    UserDataWindow* m_userData;
    MainWindow* m_main;
    DetailWindow* m_detail;
    WhatsNewWindow* m_whatsNew;
    bool m_ended = false;
    bool m_busy = false;
};

}  // namespace ruz
