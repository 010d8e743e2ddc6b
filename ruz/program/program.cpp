#include "program.h"

#include "views/detailwindow.h"
#include "data/logbooksession.h"
#include "program/splashwindow.h"
#include "dialogs/userdatawindow.h"
#include "dialogs/whatsnewwindow.h"
#include "kit/sounds.h"
#include "mainwindow/mainwindow.h"

#include <QCoreApplication>

namespace ruz {

Program::Program(const QString& folder, const Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
    ui::setSoundFolders(ui::soundFolders(folder, QCoreApplication::applicationDirPath()));
    m_splash = new SplashWindow(*this);
    m_session = new LogbookSession(folder, settings.password(), this);
    m_userData = new UserDataWindow(*this);
    m_main = new MainWindow(*this);
    m_detail = new DetailWindow(*m_session);
    m_whatsNew = new WhatsNewWindow();
}

Program::~Program()
{
    delete m_whatsNew;
    delete m_detail;
    delete m_main;
    delete m_userData;
    m_session->closeConnection();
    delete m_splash;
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
    m_ended = true;
    m_session->closeConnection();
    QCoreApplication::quit();
}

}  // namespace ruz
