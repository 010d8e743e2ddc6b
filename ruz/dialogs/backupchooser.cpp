/*
 * Gathers the copies a logbook can be restored from and lets the user pick one. backupOffers opens
 * each file to count its QSOs, and BackupChooser takes such a list, keeps a copy and shows one row
 * for each offer. Rows and offers share one order, which lets chosen turn the current row into an
 * offer. Putting the backup back is not done here.
 */
#include "backupchooser.h"

#include "backup.h"
#include "db/database.h"
#include "db/dberror.h"
#include "displayformat.h"
#include "logbookfiles.h"
#include "ownfiles.h"
#include "kit/designsize.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <sys/stat.h>

namespace ruz {

namespace {

// A file that cannot be opened or queried gives -1 instead of an exception, so one damaged copy
// does not keep the others from being offered. An empty log gives 0, which line shows as a count.
qint64 qsosIn(const QString& path, const QString& password)
{
    try {
        auto database = db::Database::open(path, password, db::Database::Access::AsItIs);
        return database->prepare(QStringLiteral("SELECT count(*) FROM LOG")).firstInt().value_or(0);
    } catch (const db::DbError&) {
        return -1;
    }
}

QString line(const BackupOffer& offer)
{
    const QString qsos = offer.qsos < 0 ? BackupChooser::tr("cannot be read")
                                        : BackupChooser::tr("%1 QSOs").arg(QLocale().toString(offer.qsos));
    const QString name = offer.undoesLastRestore() ? BackupChooser::tr("Undo the last restore")
                         : offer.isLastBackup()    ? BackupChooser::tr("Last backup (log.mdb)")
                                                   : offer.fileName;
    return QStringLiteral("%1   %2   %3").arg(display::dateTime(offer.when), qsos, name);
}

// Whether two names are one file: the newest dated copy is a second name of backup/log.mdb.

}  // namespace

bool BackupOffer::undoesLastRestore() const
{
    return fileName == beforeRestoreFileName;
}

QList<BackupOffer> backupOffers(const QString& folder, const QString& password)
{
    QList<BackupOffer> offers;
    const QString replaced = beforeRestorePath(folder);
    if (QFileInfo::exists(replaced))
        offers.append({beforeRestoreFileName, QFileInfo(replaced).lastModified(), qsosIn(replaced, password)});
    const QString plain = backupPath(folder);
    // The place the last backup takes if it exists: 0, or 1 when the undo offer stands before it.
    const qsizetype lastBackup = offers.size();
    if (QFileInfo::exists(plain))
        offers.append({QString(), QFileInfo(plain).lastModified(), qsosIn(plain, password)});
    const QDir backups(backupFolder(folder));
    for (const DatedBackup& copy : datedBackups(folder)) {
        const QString path = backups.filePath(copy.fileName);
        // Without a log.mdb, lastBackup soon points at a dated copy, so the place alone proves
        // nothing. With the undo at 0, the first dated copy lands at 1; for the second copy 1 < 2
        // holds, but isLastBackup is false because that offer has a file name.
        if (lastBackup < offers.size() && offers[lastBackup].isLastBackup() && isSameFile(path, plain))
            offers[lastBackup].when = copy.when;  // the last backup itself, under its date: offered once
        else
            offers.append({copy.fileName, copy.when, qsosIn(path, password)});
    }
    return offers;
}

BackupChooser::BackupChooser(const QList<BackupOffer>& offers, QWidget* parent) : QDialog(parent), m_offers(offers)
{
    setObjectName(QStringLiteral("backupChooser"));
    setWindowTitle(tr("Restore"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("Choose the backup to restore:"), this);
    layout->addWidget(caption);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("backupList"));
    for (const BackupOffer& offer : m_offers)
        list->addItem(line(offer));
    // The newest backup is chosen at first, as ever; the undo lies one row up.
    const bool undoFirst = !m_offers.isEmpty() && m_offers[0].undoesLastRestore();
    // Undo, last backup and a dated copy give row 1; the undo alone gives row 0, as does a list
    // without an undo.
    list->setCurrentRow(undoFirst && m_offers.size() > 1 ? 1 : 0);
    caption->setBuddy(list);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(this);
    restoreButton = buttons->addButton(tr("&Restore"), QDialogButtonBox::AcceptRole);
    restoreButton->setObjectName(QStringLiteral("restoreButton"));
    restoreButton->setDefault(true);  // Return in the list takes the chosen backup
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    cancelButton->setText(tr("&Cancel"));  // a hot key of its own, as every button has
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
    resize(ui::scaled(QSize(440, 260), font()));  // as designed at the default font, larger with a larger one
    list->setFocus();
}

const BackupOffer& BackupChooser::chosen() const
{
    // The list reports row -1 when no row is current, which becomes 0 here. There must be at least
    // one offer, or there is nothing to return.
    return m_offers.at(qBound(0, list->currentRow(), int(m_offers.size()) - 1));
}

}  // namespace ruz
