#pragma once
// The logbook session: the one connection to the logbook and one dataset per
// table role, shared by every window. No window owns a dataset.

#include "db/database.h"
#include "db/tabledataset.h"
#include "kit/datasource.h"

#include <QObject>
#include <memory>

namespace ruz {

struct QsoInput;
struct StoredQso;

class LogbookSession : public QObject {
    Q_OBJECT
public:
    // folder: where log.mdb lies; password: from the settings.
    LogbookSession(const QString& folder, const QString& password, QObject* parent = nullptr);
    ~LogbookSession() override;

    const QString& folder() const { return m_folder; }
    const QString& password() const { return m_password; }
    // After the password was changed, while the connection is closed.
    void setPassword(const QString& password) { m_password = password; }

    // Opening connects; closing closes every dataset first.
    void openConnection();
    void closeConnection();
    bool isConnected() const { return m_database != nullptr; }
    db::Database& database();

    // Opens the datasets in the order of start-up, datasetsInOpeningOrder():
    // log, bandDataset, modeDataset, info, then dxcc, riep, ruz, awards. The
    // sounds-on flag is read from INFO as soon as it is open.
    void openDatasets();
    QList<db::TableDataset*> datasetsInOpeningOrder();

    // After SQL wrote behind them (an import): every open dataset reads its rows anew.
    void refreshOpenDatasets();

    // After a QSO is saved: the datasets show what was written, and the band
    // and mode datasets stand on the QSO's tables.
    void showSaved(const QsoInput& qso);

    // After a stored QSO was changed from before to after: the datasets show
    // it. LOG, which can be long, reads only the QSO's row again when the
    // change leaves the row where it was.
    void showModified(const StoredQso& before, const StoredQso& after);

    // The datasets.
    db::TableDataset ruz{QStringLiteral("RUZ")};
    db::TableDataset dxcc{QStringLiteral("DXCC")};
    db::TableDataset info{QStringLiteral("INFO")};
    db::TableDataset log{QStringLiteral("LOG")};
    db::TableDataset riep{QStringLiteral("RIEP")};
    db::TableDataset bandDataset{QStringLiteral("LOG14")};
    db::TableDataset modeDataset{QStringLiteral("LOGSSB")};
    db::TableDataset awards{QStringLiteral("Diplome")};

    // The data sources that grids and bound controls use.
    ui::DataSource ruzSource{QStringLiteral("ruzSource"), ruz};
    ui::DataSource dxccSource{QStringLiteral("dxccSource"), dxcc};
    ui::DataSource infoSource{QStringLiteral("infoSource"), info};
    ui::DataSource logSource{QStringLiteral("logSource"), log};
    ui::DataSource riepSource{QStringLiteral("riepSource"), riep};
    ui::DataSource bandSource{QStringLiteral("bandSource"), bandDataset};
    ui::DataSource modeSource{QStringLiteral("modeSource"), modeDataset};
    ui::DataSource awardSource{QStringLiteral("awardSource"), awards};

    // Whether the program plays its sounds; read from INFO.sound at start,
    // switched by the main window's Sound command.
    bool soundsOn = false;

    // Whether a long work runs (a refresh, an ADIF import or export, a file
    // command): the program must not end and no command may start meanwhile.
    bool isBusy() const;

private:
    QString m_folder;
    QString m_password;
    std::unique_ptr<db::Database> m_database;
};

}  // namespace ruz
