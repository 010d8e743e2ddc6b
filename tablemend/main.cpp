// tablemend: rebuilds the band and mode tables of a logbook from its QSOs,
// compacts it and starts ruz again.

#include "kit/dialogs.h"
#include "logbookfiles.h"
#include "logbooklock.h"
#include "ownfiles.h"
#include "passwordchange.h"
#include "db/dberror.h"
#include "kit/startup.h"
#include "settings.h"
#include "tablemendwindow.h"

#include "kit/application.h"
#include "kit/flatbutton.h"
#include "keyring/desktopkeyring.h"
#include "kit/language.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    ruz::ui::Application app(argc, argv);  // tells an error no handler caught, and keeps running
    ruz::ui::pressFocusedButtonsWithReturn(app);
    QApplication::setApplicationName(QStringLiteral("tablemend"));
    ruz::useDesktopKeyring();

    const QString folder = ruz::logbookFolder(app.arguments(), QApplication::applicationDirPath());
    // Before the first window or message: --lang, else ruz.ini's language, else the system's.
    ruz::ui::useChosenLanguage(app.arguments(), ruz::Settings(folder, ruz::Settings::Missing::LeaveAlone).language());
    ruz::LogbookLock lock(folder);
    // ruz ends just before it starts this tool: give it a moment to let go.
    switch (lock.tryLock(10000)) {
    case ruz::LogbookLock::Outcome::Taken: break;
    case ruz::LogbookLock::Outcome::HeldByAnother:
        ruz::ui::Dialogs::instance().error(
            QCoreApplication::translate("ruz::Tablemend", "Another program is working with the logbook in %1.\n"
                                                          "Only one program may work on a logbook at a time.")
                .arg(QDir::toNativeSeparators(folder)));
        return 1;
    case ruz::LogbookLock::Outcome::CannotWrite:
        ruz::ui::Dialogs::instance().error(lock.cannotWriteMessage());
        return 1;
    }
    ruz::removeLeftovers(folder);  // of runs that were killed, now that nobody else works here
    QString password;
    try {
        ruz::finishPasswordChange(folder);  // one a kill ended, before the logbook is opened
        password = ruz::Settings(folder).password();  // a keyring that does not answer is told here
    } catch (const ruz::db::DbError& error) {
        ruz::ui::Dialogs::instance().error(error.message());
        return 1;
    }

    ruz::TablemendWindow window(folder, password, &lock);
    QObject::connect(&window, &ruz::TablemendWindow::ended, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
