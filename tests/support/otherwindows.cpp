/*
 * Builds the windows one at a time on a running program and passes each to a caller's check, and
 * shows a window long enough for a reader to take its texts. eachOtherWindow only constructs the
 * windows; a check that needs one on screen calls readAsShown from its look function. The session
 * and main window come from the Program, which has to be started beforehand and outlive the call.
 */
#include "otherwindows.h"

#include "dialogs/aboutwindow.h"
#include "dialogs/adifwindows.h"
#include "dialogs/backupchooser.h"
#include "dialogs/doklisteditor.h"
#include "dialogs/doklistwindow.h"
#include "dialogs/helpwindow.h"
#include "dialogs/neededdokswindow.h"
#include "dialogs/passwordwindow.h"
#include "dialogs/ruleswindow.h"
#include "dialogs/whatsnewwindow.h"
#include "data/logbooksession.h"
#include "mainwindow/mainwindow.h"
#include "maps/districts.h"
#include "maps/districtwindow.h"
#include "maps/overviewwindow.h"
#include "program/program.h"
#include "scoring/awardwindow.h"
#include "scoring/progresswindow.h"
#include "scoring/refreshwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>
#include <QLineEdit>

namespace ruz::test {

QStringList readAsShown(QWidget& window, const std::function<void()>& asTheUserHasIt,
                        const std::function<QStringList(QWidget&)>& read)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function: a window
    // that is never exposed fails the test, yet is still read and hidden.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (asTheUserHasIt)
        asTheUserHasIt();
    // Handles what the show and the user's step left queued, such as layout and repaint, so that
    // read sees the settled window.
    QApplication::processEvents();
    const QStringList found = read(window);
    window.hide();
    return found;
}

void eachOtherWindow(Program& program, const std::function<void(const QString& name, QWidget& window)>& look)
{
    LogbookSession& session = program.session();
    MainWindow& main = program.mainWindow();
    // Takes the window as a temporary, which lives until the end of the calling statement: look
    // must not keep the reference, and the window is destroyed before the next one is built.
    const auto lookAt = [&](const QString& name, QWidget&& window) { look(name, window); };
    lookAt(QStringLiteral("award"), AwardWindow(session, program.settings(), &main));
    lookAt(QStringLiteral("refresh"), RefreshWindow(session, RefreshWindow::Mode::Refresh, &main));
    lookAt(QStringLiteral("summary"), RefreshWindow(session, RefreshWindow::Mode::Summary, &main));
    {
        // Declared outside the call so that it outlives the editor, which is given its address.
        QLineEdit ruzField;  // the entry panel's, holding a DOK the list lacks
        ruzField.setText(QStringLiteral("Z99"));
        lookAt(QStringLiteral("RUZ list editor"), DokListEditor(session, &ruzField, &main));
    }
    lookAt(QStringLiteral("rules"), RulesWindow(program.settings(), &main));
    lookAt(QStringLiteral("help"), HelpWindow(&main));
    lookAt(QStringLiteral("about"), AboutWindow(session, program.settings(), &main));
    lookAt(QStringLiteral("what's new"), WhatsNewWindow(&main));
    lookAt(QStringLiteral("overview map"), OverviewWindow(session, &main));
    // The first district stands for them all; the list must not be empty.
    lookAt(QStringLiteral("district map"), DistrictWindow(session, maps::districts().front(), &main));
    lookAt(QStringLiteral("needed DOKs"), NeededDoksWindow(session, &main));
    lookAt(QStringLiteral("DOK list"), DokListWindow(session, &main));
    lookAt(QStringLiteral("ADIF import"), AdifImportWindow(session, &main));
    // Two offers of different shape: one without a file name, one named after its own time (30
    // April 2024, 09:05:00) and with -1 as its number.
    lookAt(QStringLiteral("backup chooser"),
           BackupChooser({BackupOffer{{}, QDateTime(QDate(2024, 5, 1), QTime(12, 0)), 123456},
                          BackupOffer{QStringLiteral("log-2024-04-30-090500.mdb"),
                                      QDateTime(QDate(2024, 4, 30), QTime(9, 5)), -1}},
                         &main));
    lookAt(QStringLiteral("progress"), ProgressWindow(session, &main));
    lookAt(QStringLiteral("password"),
           PasswordWindow(session.password(), PasswordPlace::Ini, true,
                          [](const QString&, const QString&, PasswordPlace) { return false; }));
}

}  // namespace ruz::test
