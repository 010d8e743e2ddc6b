// ruz: the logbook.

#include "program/program.h"
#include "kit/startup.h"
#include "kit/pictures.h"
#include "logbooklock.h"
#include "settings.h"

#include "kit/application.h"
#include "kit/flatbutton.h"
#include "keyring/desktopkeyring.h"
#include "kit/language.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ruz::ui::Application app(argc, argv);  // tells an error no handler caught, and keeps running
    ruz::ui::pressFocusedButtonsWithReturn(app);
    QApplication::setApplicationName(QStringLiteral("ruz"));
    ruz::useDesktopKeyring();
    QApplication::setWindowIcon(ruz::ui::picture(ruz::ui::Picture::ProgramIcon));
    // The program ends through its own paths (Exit, closing the splash or the
    // main window), which close the logbook first.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = ruz::logbookFolder(app.arguments(), QApplication::applicationDirPath());
    // Before the first window or message: --lang, else ruz.ini's language, else the system's.
    ruz::ui::useChosenLanguage(app.arguments(), ruz::Settings(folder, ruz::Settings::Missing::LeaveAlone).language());
    ruz::LogbookLock lock(folder);
    if (const auto exitCode = ruz::prepareLogbook(folder, lock))
        return *exitCode;

    ruz::Program program(folder, ruz::Settings(folder));
    if (!program.start())
        return 1;
    return app.exec();
}
