/*
 * Asks the questions, reports the results and keeps the logbook session closed while the logbook
 * file is compacted, re-keyed, backed up or restored. Commands that carry on afterwards go through
 * withLogbookClosed, which closes the connection, runs the work off the user-interface thread and
 * calls reconnect. Handing over to tablemend and the backup at exit close the connection
 * themselves, because the session may stay closed after them. The folder and password for the work
 * are fetched before it starts. When reconnect fails it ends the program, so code after it must
 * not count on an open session.
 */
#include "logbookfilecommands.h"

#include "backup.h"
#include "qsomodification.h"
#include "data/logbooksession.h"
#include "db/database.h"
#include "dialogs/backupchooser.h"
#include "displayformat.h"
#include "compaction.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "kit/language.h"
#include "kit/longwork.h"
#include "kit/programstart.h"
#include "logbookfiles.h"
#include "mainwindow.h"
#include "passwordchange.h"
#include "refresh.h"
#include "settings.h"
#include "vocabulary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace ruz {

namespace {

// For messages only: file work gets the path with Qt's forward slashes. On Windows "C:/log/copy"
// is shown as "C:\log\copy"; elsewhere the path stays as it is.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Asks an information question with Yes and Cancel; true on Yes. byDefault is
// the button Return presses: Cancel where Yes destroys something.
bool answeredYes(const QString& question, QWidget* window, ui::Answer byDefault = ui::Answer::Yes)
{
    // Any answer but Yes counts as a refusal, so a caller needs to test only for true.
    return ui::Dialogs::instance().ask(ui::MessageKind::Information, question, ui::Buttons::YesCancel, window,
                                       byDefault)
           == ui::Answer::Yes;
}

// The QSOs of the logbook as they are in its file (a connection of its own: for long work).
QString qsoDigestOfLogbook(const QString& folder, const QString& password)
{
    // Both callers run this while the session's own connection is closed, so the session cannot
    // change the QSOs between the digest and the backup it belongs to.
    auto database = db::Database::open(logbookPath(folder), password, db::Database::Access::Read);
    return qsoDigest(*database);
}

}  // namespace

QString LogbookFileCommands::tablemendPath()
{
    // Looked up beside the running program, not in the working directory. The application object
    // must exist before this is called.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tablemend"));
}

bool LogbookFileCommands::reconnect()
{
    LogbookSession& session = m_session;
    try {
        // The connection comes first, since the datasets read through it. The password is the one
        // the session holds now, so a command that re-keys the file must set it before coming
        // here.
        session.openConnection();
        session.openDatasets();
        return true;
    } catch (const db::DbError& error) {
        ui::Dialogs::instance().error(
            QCoreApplication::translate("ruz::LogbookFileCommands",
                                        "The logbook cannot be opened again.\n%1\nRUZ ends now.")
                .arg(error.message()),
            &m_window);
        // The message is shown before the end is requested. The false that follows tells callers
        // to leave the session alone and show no message that supposes a running program.
        m_window.endProgram();
        return false;
    }
}

bool LogbookFileCommands::withLogbookClosed(const QString& caption, const std::function<void()>& work,
                                            const QString& failureText)
{
    QString failure;
    // deleteCurrentQso has closed the connection already when it comes here, so closing must stay
    // harmless when repeated.
    m_session.closeConnection();
    try {
        // The file work needs no connection: it runs beside the user-interface thread.
        ui::runLongWork({QStringLiteral("FileWorkProgress"), caption, &m_window}, [&](ui::WorkProgress& progress) {
            progress.tell(caption, 0, 0);
            work();
        });
    } catch (const db::DbError& error) {
        // Not told yet, only kept: the logbook is opened again first. The added line break means
        // the text is never empty after a failure, which lets isEmpty serve as the success test
        // below.
        failure = failureText + QLatin1Char('\n') + error.message();
    }
    // Runs after failed work too. If opening fails, reconnect has given its own message and the
    // failure of the work is not told as well.
    if (!reconnect())
        return false;
    if (!failure.isEmpty())
        ui::Dialogs::instance().error(failure, &m_window);
    return failure.isEmpty();
}

bool LogbookFileCommands::deleteCurrentQso()
{
    LogbookSession& session = m_session;
    // The field, table name and id below are read only when this holds. Without a row the question
    // names no RUZ and nothing is deleted, but a Yes still goes on to the compaction check.
    const bool hasRow = session.bandDataset.isOpen() && !session.bandDataset.isEmpty();
    const QString ruz = hasRow ? session.bandDataset.field(QStringLiteral("ruz")).asText() : QString();
    if (!answeredYes(QCoreApplication::translate("ruz::LogbookFileCommands", "Going to delete this QSO with RUZ ") + ruz
                         + QCoreApplication::translate("ruz::LogbookFileCommands", "\nAre you sure ?"),
                     &m_window, ui::Answer::Cancel))
        return false;

    DeletedQso deleted;
    if (hasRow) {
        try {
            // Table and id both come from bandDataset, so the QSO deleted is the one on its
            // current row. The result carries the mode, which later decides the table modeDataset
            // is put on.
            deleted = deleteQso(session.database(), session.bandDataset.tableName(), session.bandDataset.currentId());
        } catch (const db::DbError& error) {
            ui::reportDbError(error, &m_window,
                              QCoreApplication::translate("ruz::LogbookFileCommands", "The QSO was not deleted."));
            // True although nothing was deleted: the result says that the user answered Yes, not
            // that the deletion worked. Compaction is skipped, and the connection was never
            // closed.
            return true;
        }
    }
    // The deletion is committed already; compacting a big logbook takes
    // seconds, so it waits until the free pages are worth it.
    bool compact = true;
    try {
        compact = compactionIsDue(session.database());
    } catch (const db::DbError&) {
        // Not knowing, compact: that is never wrong.
    }
    if (compact) {
        // Closed before the table name is changed, so that modeDataset is merely told its table
        // here and is opened on it by reconnect, after the compaction.
        session.closeConnection();
        if (deleted.found && isMode(deleted.mode.toUpper()))  // a band-only mode has no table of its own
            session.modeDataset.setTableName(modeTable(deleted.mode.toUpper()));
        const QString folder = session.folder();
        const QString password = session.password();
        // The result is not needed, because a failed compaction leaves the deletion in place. %1
        // makes that clear: after a deletion the text ends "it is as it was, without the deleted
        // QSO.", otherwise "it is as it was."
        withLogbookClosed(
            QCoreApplication::translate("ruz::LogbookFileCommands", "Compacting the logbook..."),
            [&] { compactLogbook(folder, password); },
            QCoreApplication::translate("ruz::LogbookFileCommands",
                                        "The logbook could not be compacted; it is as it was%1.")
                .arg(deleted.found
                         ? QCoreApplication::translate("ruz::LogbookFileCommands", ", without the deleted QSO")
                         : QString()));
    } else {
        ui::reportingDbErrors(
            &m_window,
            [&] {
                // The connection is still open on this path, so the dataset is switched at once
                // where the compacting path only sets the name. A mode stored as "ssb" is looked
                // up as "SSB".
                if (deleted.found && isMode(deleted.mode.toUpper()))
                    session.modeDataset.switchTable(modeTable(deleted.mode.toUpper()));
                session.refreshOpenDatasets();
            },
            QCoreApplication::translate("ruz::LogbookFileCommands",
                                        "The QSO was deleted, but the lists could not be read again."));
    }
    // Not connected here means that reconnect failed after the compaction and the program is
    // ending; the log must not be moved then.
    if (session.isConnected())
        ui::reportingDbErrors(&m_window, [&] { session.log.first(); });
    return true;
}

bool LogbookFileCommands::changePassword(const QString& oldPassword, const QString& newPassword, PasswordPlace place)
{
    const QString folder = m_session.folder();
    bool changed = false;
    QString skipped;
    withLogbookClosed(
        QCoreApplication::translate("ruz::LogbookFileCommands", "Changing the password..."),
        [&] {
            PasswordChange change;
            try {
                // The namespace is needed: without it the name would mean this member function,
                // which hides the free function that does the work.
                change = ruz::changePassword(folder, oldPassword, newPassword, place);
            } catch (const db::DbError&) {
                // The logbook must open again for the user to go on: with the key it has now.
                m_session.setPassword(keyThatOpensLogbook(folder, {newPassword, oldPassword}));
                // Passed on so that withLogbookClosed tells the failure. The password was set
                // before this, because reconnect runs next and opens the logbook with it.
                throw;
            }
            // The logbook opens again with the new password.
            m_session.setPassword(newPassword);
            // Set only once the file work has returned without an error, so after a failure it
            // stays false and the note about a half-finished change can be given.
            changed = true;
            if (!change.skipped.isEmpty())
                skipped = passwordChangeReport(folder, change);
        },
        QCoreApplication::translate("ruz::LogbookFileCommands", "The password could not be changed."));
    if (!changed && Settings(folder, Settings::Missing::LeaveAlone).passwordChangeNoted())
        ui::Dialogs::instance().message(
            QCoreApplication::translate(
                "ruz::LogbookFileCommands",
                "Some files have the new password already: the next start of RUZ finishes the change."),
            &m_window);
    if (!skipped.isEmpty())
        ui::Dialogs::instance().message(skipped, &m_window);
    // Not the result of withLogbookClosed: that is also false when the password was changed but
    // the logbook could not be opened again.
    return changed;
}

bool LogbookFileCommands::handOverToTablemend()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // Yes ends RUZ, so Return (and anything but Yes) stays.
    if (dialogs.ask(ui::MessageKind::Confirmation,
                    QCoreApplication::translate(
                        "ruz::LogbookFileCommands",
                        "This function should be used only if you have serious problems with your database.\n"
                        "Do you want to exit now?"),
                    ui::Buttons::YesNo, &m_window, ui::Answer::No)
        != ui::Answer::Yes)
        return false;
    const QString tablemend = tablemendPath();
    LogbookSession& session = m_session;
    // tablemend works on the same logbook, so the connection is given up before it starts. On
    // success it stays closed, and backupAtExit then does nothing, since it needs a connected
    // session.
    session.closeConnection();
    // A file that is absent or not executable is never started; that case and a failed start both
    // fall through to reconnect. The arguments give tablemend this logbook's folder and the
    // language.
    if (QFileInfo(tablemend).isExecutable()
        && ui::startProgram(tablemend,
                            QStringList{QStringLiteral("--data-dir"), session.folder()} + ui::languageArguments()))
        return true;
    // "RUZ keeps running" is true only if the logbook opened again; otherwise reconnect has
    // already said that the program ends.
    if (reconnect())
        dialogs.error(QCoreApplication::translate("ruz::LogbookFileCommands",
                                                  "%1 could not be started. RUZ keeps running.")
                          .arg(shown(tablemend)),
                      &m_window);
    return false;
}

void LogbookFileCommands::backup()
{
    LogbookSession& session = m_session;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // The count is taken from the open log, before any question and before the connection is
    // closed. backupAtExit applies the same minimum, but to the count in the digest.
    if (session.log.count() < minimumQsosForBackup) {
        dialogs.message(QCoreApplication::translate("ruz::LogbookFileCommands", "Not enough data to backup!"),
                        &m_window);
        return;
    }
    if (!answeredYes(QCoreApplication::translate("ruz::LogbookFileCommands",
                                                 "Do you like really to backup your data ?"),
                     &m_window))
        return;
    const QString folder = session.folder();
    const QString password = session.password();
    const int keep = m_settings.backupKeep();
    QString backedUp;
    QString datedCopyFailure;  // the backup is made all the same
    if (withLogbookClosed(
            QCoreApplication::translate("ruz::LogbookFileCommands", "Backing up the logbook..."),
            [&] {
                try {
                    backupLogbook(folder, password, keep);
                } catch (const DatedCopyFailed& failed) {
                    // Caught inside the work so that it does not count as a failed backup: the
                    // digest is still taken, withLogbookClosed can return true, and this message
                    // replaces the one about success.
                    datedCopyFailure = failed.message();
                }
                // Taken after backupLogbook, so a backup that failed with a database error leaves
                // no digest to store.
                backedUp = qsoDigestOfLogbook(folder, password);
            },
            QCoreApplication::translate("ruz::LogbookFileCommands",
                                        "The backup failed; the earlier backup is kept as it was."))) {
        // backupAtExit compares this digest with the logbook's and makes no backup while the two
        // are equal.
        m_settings.setLastBackupQsos(backedUp);  // unwritten, the next end makes one backup more: harmless
        if (!datedCopyFailure.isEmpty())
            dialogs.error(datedCopyFailure, &m_window);
        else
            dialogs.message(QCoreApplication::translate("ruz::LogbookFileCommands",
                                                        "Backup has been successfully done in ..\\Backup Directory!"),
                            &m_window);
    }
}

void LogbookFileCommands::backupAtExit()
{
    // An unconnected session means that the logbook was handed to tablemend or could not be opened
    // again, so its file is left alone.
    if (!m_settings.backupAtExit() || !m_session.isConnected())
        return;
    const QString folder = m_session.folder();
    const QString password = m_session.password();
    const QString last = m_settings.lastBackupQsos();
    const int keep = m_settings.backupKeep();
    QString backedUp;
    // withLogbookClosed is not used here, because it would open the logbook again just as the
    // program ends.
    m_session.closeConnection();
    try {
        const QString caption = QCoreApplication::translate("ruz::LogbookFileCommands", "Backing up the logbook...");
        ui::runLongWork({QStringLiteral("ExitBackupProgress"), caption, &m_window}, [&](ui::WorkProgress& progress) {
            progress.tell(QCoreApplication::translate("ruz::LogbookFileCommands", "Looking for changed QSOs..."), 0, 0);
            const QString now = qsoDigestOfLogbook(folder, password);
            // The digest begins with the number of QSOs, followed by a space: one starting "120 "
            // gives 120. This saves a second query for the count.
            const qint64 qsos = now.section(QLatin1Char(' '), 0, 0).toLongLong();
            // Leaving here keeps backedUp empty, so the stored digest is not touched after the
            // work.
            if (now == last || qsos < minimumQsosForBackup)
                return;
            progress.tell(caption, 0, 0);
            // Set before the backup is made: if only the dated copy fails, the handler below still
            // has the digest to store. After a database error it is not stored, so the next end
            // tries again.
            backedUp = now;
            backupLogbook(folder, password, keep);
        });
    } catch (const DatedCopyFailed& failed) {
        m_settings.setLastBackupQsos(backedUp);  // the backup itself is made
        ui::Dialogs::instance().error(failed.message(), &m_window);
        return;
    } catch (const db::DbError& error) {
        ui::Dialogs::instance().error(
            QCoreApplication::translate("ruz::LogbookFileCommands",
                                        "The backup at the end failed; the earlier backups are kept as they were.\n")
                + error.message(),
            &m_window);
        return;
    }
    if (!backedUp.isEmpty())
        m_settings.setLastBackupQsos(backedUp);
}

void LogbookFileCommands::restore()
{
    LogbookSession& session = m_session;
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    const QString folder = session.folder();
    const QString password = session.password();
    const bool hasDatedCopies = !datedBackups(folder).isEmpty();
    const bool canUndo = QFileInfo::exists(beforeRestorePath(folder));
    // Any one of the three sources is enough to go on: the last backup, a dated copy, or the
    // logbook that an earlier restore replaced.
    if (!QFileInfo::exists(backupPath(folder)) && !hasDatedCopies && !canUndo) {
        dialogs.message(QCoreApplication::translate("ruz::LogbookFileCommands", "No data to restore!"), &m_window);
        return;
    }
    if (!QFileInfo::exists(logbookPath(session.folder()))) {
        dialogs.information(QCoreApplication::translate("ruz::LogbookFileCommands", "No files to restore !"),
                            &m_window);
        return;
    }
    BackupOffer chosen;  // the last backup unless another is chosen
    if (hasDatedCopies || canUndo) {
        QList<BackupOffer> offers;
        // Reading the offers is long work and is skipped when the last backup is the only source,
        // because the default choice already stands for it.
        ui::runLongWork({QStringLiteral("BackupOffersProgress"),
                         QCoreApplication::translate("ruz::LogbookFileCommands", "Reading the backups..."), &m_window},
                        [&](ui::WorkProgress&) { offers = backupOffers(folder, password); });
        // With the last backup alone there is nothing to choose.
        if (offers.size() > 1 || (offers.size() == 1 && !offers[0].isLastBackup())) {
            // A single offer that is not the last backup is shown too, since the default choice
            // would otherwise name a backup that was not offered. Leaving the chooser ends the
            // restore with nothing changed.
            BackupChooser chooser(offers, &m_window);
            if (chooser.exec() != QDialog::Accepted)
                return;
            chosen = chooser.chosen();
        }
    }
    const QString copy = chosen.fileName;
    // An empty file name stands for the last backup, and the question then names the backup folder
    // itself. A dated copy is named by its full path inside that folder. The path is for the
    // question only; restoreLogbook gets the bare name.
    const QString source = copy.isEmpty() ? backupFolder(folder) : QDir(backupFolder(folder)).filePath(copy);
    QString question;
    QString again;
    if (chosen.isLastBackup()) {
        // All that is lost is what came after the last backup.
        question = QCoreApplication::translate("ruz::LogbookFileCommands",
                                               "Do you like to restore your data \n\nfrom %1 to %2 ?\n\n"
                                               "You will loose data from the last backup !")
                       .arg(shown(source), shown(folder));
        again = QCoreApplication::translate(
            "ruz::LogbookFileCommands",
            "Do you really like to restore your data ?\n\nYou will loose data from the last backup !");
    } else {
        // Worked out once and used in both questions, so the second repeats exactly what the first
        // said would be lost.
        const QString lost =
            chosen.undoesLastRestore()
                ? QCoreApplication::translate(
                      "ruz::LogbookFileCommands",
                      "Undoing the last restore puts back the logbook it replaced, as it was on %1: "
                      "the restored logbook and every QSO entered or changed in it since are replaced.")
                      .arg(display::dateTime(chosen.when))
                : QCoreApplication::translate("ruz::LogbookFileCommands",
                                              "Restoring the copy of %1 replaces the logbook: "
                                              "every QSO entered or changed since then is lost.")
                      .arg(display::dateTime(chosen.when));
        // The four texts go in through one arg call, which fills all places in a single pass. With
        // chained calls, a folder name containing "%3" would be taken for a place to fill.
        question = QCoreApplication::translate("ruz::LogbookFileCommands",
                                               "Do you like to restore your data \n\nfrom %1 to %2 ?\n\n%3\n\n%4")
                       .arg(shown(source), shown(folder), lost,
                            QCoreApplication::translate(
                                "ruz::LogbookFileCommands",
                                "The logbook it replaces is kept: \"Undo the last restore\" puts it back."));
        again = QCoreApplication::translate("ruz::LogbookFileCommands",
                                            "Do you really like to restore your data ?\n\n%1")
                    .arg(lost);
    }
    // Yes replaces the logbook: Return alone must not.
    const auto confirmed = [&](const QString& text) {
        return dialogs.ask(ui::MessageKind::Information, text, ui::Buttons::YesCancel, &m_window, ui::Answer::Cancel)
               == ui::Answer::Yes;
    };
    // The second question comes only after Yes to the first. The logbook is still open and
    // unchanged up to here.
    if (!confirmed(question) || !confirmed(again))
        return;
    QStringList notes;  // a journal found beside the backup
    // A failure has been told by the time this returns false, so only success needs a message. The
    // notes are filled during the work and read after it has ended, each as a paragraph of its
    // own.
    if (withLogbookClosed(
            QCoreApplication::translate("ruz::LogbookFileCommands", "Restoring the logbook..."),
            [&] { restoreLogbook(folder, password, copy, &notes); },
            QCoreApplication::translate("ruz::LogbookFileCommands", "The restore failed; the logbook is as it was.")))
        dialogs.message((QStringList{QCoreApplication::translate("ruz::LogbookFileCommands",
                                                                 "You restored successfully your data!")}
                         + notes)
                            .join(QStringLiteral("\n\n")),
                        &m_window);
}

}  // namespace ruz
