/*
 * Builds the logbook session and the windows that work on it, joins their signals, and takes them
 * down again in a fixed order. start() shows the splash window, whose first show event opens the
 * logbook, so the result can be read straight afterwards. From then on signals bring up the other
 * windows, and end() closes the connection before the application quits.
 */
#include "program.h"

#include "data/logbooksession.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "kit/sounds.h"
#include "kit/windowplaces.h"
#include "mainwindow/mainwindow.h"
#include "program/splashwindow.h"
#include "views/detailwindow.h"

#include <QCoreApplication>

namespace ruz {

Program::Program(const QString& folder, const Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
    ui::setSoundFolders(ui::soundFolders(folder, QCoreApplication::applicationDirPath()));
    ui::setWindowPlaces(&m_settings);
    m_session = new LogbookSession(folder, settings.password(), this);
    m_splash = std::make_unique<SplashWindow>(*m_session);
    m_userData = std::make_unique<UserDataWindow>(*m_session, m_settings);
    m_detail = std::make_unique<DetailWindow>(*m_session);
    m_main = std::make_unique<MainWindow>(*m_session, m_settings, *m_detail);
    m_whatsNew = std::make_unique<WhatsNewWindow>();
    connectWindows();
}

Program::~Program()
{
    m_whatsNew.reset();
    // The main window was given a reference to the detail window, so it has to go first.
    m_main.reset();
    m_detail.reset();
    m_userData.reset();
    m_session->closeConnection();
    m_splash.reset();
    // m_settings is destroyed after this body, so the pointer handed out in the constructor is
    // withdrawn here.
    ui::setWindowPlaces(nullptr);
}

void Program::connectWindows()
{
    connect(m_splash.get(), &SplashWindow::mainWindowWanted, m_main.get(), &QWidget::show);
    connect(m_splash.get(), &SplashWindow::firstStartWanted, m_userData.get(), &UserDataWindow::showFirstStart);
    connect(m_splash.get(), &SplashWindow::endWanted, this, &Program::end);
    // At the first start the main window comes up once the user data are saved.
    connect(m_userData.get(), &UserDataWindow::userDataSaved, m_main.get(), &QWidget::show);
    connect(m_main.get(), &MainWindow::userDataWanted, m_userData.get(), &UserDataWindow::showModally);
    connect(m_main.get(), &MainWindow::whatsNewWanted, m_whatsNew.get(), [this] { m_whatsNew->exec(); });
    connect(m_main.get(), &MainWindow::endWanted, this, &Program::end);
}

bool Program::start()
{
    m_splash->show();
    return m_splash->logbookOpened();
}

void Program::end()
{
    if (m_ended)
        return;
    // Set before quit(), which may close the splash; its closeEvent() then asks for the end again,
    // and that call must do nothing.
    m_ended = true;
    m_session->closeConnection();
    QCoreApplication::quit();
}

bool Program::isBusy() const
{
    return m_session->isBusy();
}

}  // namespace ruz
