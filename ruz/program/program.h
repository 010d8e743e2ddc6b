#pragma once
// The running program and the one place where the windows are made and
// connected: the windows that live for the whole run, created in the order
// the logbook expects, the logbook session, and the one way to end. No
// window knows the program or another window above it; each tells what
// happened through its signals, and the connections here carry that on.

#include "settings.h"
#include "kit/longwork.h"

#include <QObject>
#include <QString>
#include <memory>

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
    // Creates, in order: the logbook session, the splash window, the user-data
    // window, the detail window, the main window and the what's-new window,
    // and connects them.
    Program(const QString& folder, const Settings& settings, QObject* parent = nullptr);
    ~Program() override;

    // Shows the splash window, which opens the logbook. False when the
    // logbook could not be opened (the user has been told why).
    bool start();
    // Closes the connection and tells the application to end.
    void end();
    bool hasEnded() const { return m_ended; }
    // Whether a long run writes the logbook, so that the program must not end.
    bool isBusy() const;

    const Settings& settings() const { return m_settings; }
    Settings& settings() { return m_settings; }
    LogbookSession& session() const { return *m_session; }
    SplashWindow& splash() const { return *m_splash; }
    UserDataWindow& userData() const { return *m_userData; }
    MainWindow& mainWindow() const { return *m_main; }
    DetailWindow& detail() const { return *m_detail; }
    WhatsNewWindow& whatsNew() const { return *m_whatsNew; }

private:
    void connectWindows();

    Settings m_settings;
    // Destroyed in the reverse order: the windows before the session they show,
    // the splash last.
    std::unique_ptr<SplashWindow> m_splash;
    LogbookSession* m_session;  // a child of the program
    std::unique_ptr<UserDataWindow> m_userData;
    std::unique_ptr<DetailWindow> m_detail;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<WhatsNewWindow> m_whatsNew;
    bool m_ended = false;
};

}  // namespace ruz
