#pragma once
// "Restore": which backup to put back, the last backup (backup/log.mdb) or
// one of the dated copies, newest first, each with its date and its QSOs.
// Keyboard: the arrows choose, Return takes the one chosen, Escape cancels.

#include <QDateTime>
#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

namespace ruz {

struct BackupOffer {
    QString fileName;  // empty for backup/log.mdb, else the dated copy's name in backup/
    QDateTime when;
    qint64 qsos = -1;  // -1: the copy cannot be read
};

// The backups of the logbook in folder: backup/log.mdb first when it is
// there, then the dated copies newest first, each opened to count its QSOs.
// The dated copy that is backup/log.mdb itself (its second name) is not
// offered twice: the last backup carries its date.
// Opens every file: run it as long work.
QList<BackupOffer> backupOffers(const QString& folder, const QString& password);

class BackupChooser : public QDialog {
    Q_OBJECT
public:
    BackupChooser(const QList<BackupOffer>& offers, QWidget* parent = nullptr);

    // The offer taken; valid after exec() returned Accepted.
    const BackupOffer& chosen() const;

    QListWidget* list;
    QPushButton* restoreButton;
    QPushButton* cancelButton;

private:
    QList<BackupOffer> m_offers;
};

}  // namespace ruz
