#pragma once
// "Restore": what to put back: the logbook the last restore replaced ("Undo
// the last restore"), the last backup (backup/log.mdb) or one of the dated
// copies, newest first, each with its date and its QSOs.
// Keyboard: the arrows choose, Return takes the one chosen, Escape cancels.

#include <QDateTime>
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace ruz {

struct BackupOffer {
    QString fileName;  // empty for backup/log.mdb, else the copy's name in backup/
    QDateTime when;
    qint64 qsos = -1;  // -1: the copy cannot be read

    bool isLastBackup() const { return fileName.isEmpty(); }
    // backup/log-before-restore.mdb: putting it back undoes the last restore.
    bool undoesLastRestore() const;
};

// What the logbook in folder can be put back from: the logbook the last
// restore replaced first when it is there (dated by its last change), then
// backup/log.mdb, then the dated copies newest first, each opened to count
// its QSOs. The dated copy that is backup/log.mdb itself (its second name) is
// not offered twice: the last backup carries its date.
// Opens every file: run it as long work.
QList<BackupOffer> backupOffers(const QString& folder, const QString& password);

class BackupChooser : public QDialog {
    Q_OBJECT
public:
    BackupChooser(const QList<BackupOffer>& offers, QWidget* parent = nullptr);

    // The offer taken; valid after exec() returned Accepted.
    const BackupOffer& chosen() const;

private:
    QListWidget* list;
    QPushButton* restoreButton;
    QPushButton* cancelButton;

    QList<BackupOffer> m_offers;
};

}  // namespace ruz
