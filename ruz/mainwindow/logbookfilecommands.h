#pragma once
// The main window's commands that rewrite or replace the logbook file:
// deleting a QSO (with the compaction after it when it is due), handing the logbook to
// tablemend, backup and restore. The file work itself is in common/; here
// are the questions, the messages, and the logbook session closed around the
// file work and opened again with every dataset as it was.

#include "passwordstore.h"

#include <QString>
#include <functional>

namespace ruz {

class LogbookSession;
class MainWindow;
class Settings;

class LogbookFileCommands {
public:
    LogbookFileCommands(LogbookSession& session, MainWindow& window, Settings& settings)
        : m_session(session), m_window(window), m_settings(settings)
    {
    }

    // Asks, then deletes the QSO of bandDataset's current row and compacts the
    // logbook when its free pages make that worth it (compactionIsDue). Returns whether the user said Yes (the refresh is offered then).
    bool deleteCurrentQso();
    // Asks; on No closes the logbook and starts tablemend on its folder.
    // Returns whether tablemend was started (the program must end).
    bool handOverToTablemend();
    // Backup also keeps a dated copy (as many as backup/keep in ruz.ini).
    void backup();
    // With dated copies, first offers them to choose from.
    void restore();
    // Re-keys the logbook and its backups with the logbook closed; true when
    // the password was changed (a failure is told).
    bool changePassword(const QString& oldPassword, const QString& newPassword, PasswordPlace place);
    // When the program ends normally: with backup/atExit on and the QSOs
    // changed since the last backup, makes a backup (and a dated copy) as
    // long work. Closes the connection; a failure is told, and the program
    // ends all the same (the logbook itself is untouched by a backup).
    void backupAtExit();

    // tablemend, beside this program.
    static QString tablemendPath();

private:
    // Closes the connection, runs work on the closed file (a long work under
    // a progress window titled caption, off the user-interface thread) and opens the
    // logbook again, every dataset on its table with its filter and order.
    // A failure of work is told with failureText before the reason; a
    // logbook that cannot be opened again ends the program. Returns whether
    // work succeeded.
    bool withLogbookClosed(const QString& caption, const std::function<void()>& work, const QString& failureText);
    bool reconnect();

    LogbookSession& m_session;
    MainWindow& m_window;
    Settings& m_settings;
};

}  // namespace ruz
