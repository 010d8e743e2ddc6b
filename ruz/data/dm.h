#pragma once
// The data module: the one connection to the logbook and one dataset per
// table role, shared by every window. No window owns a dataset.

#include "db/database.h"
#include "db/tabledataset.h"
#include "kit/datasource.h"

#include <QObject>
#include <memory>

namespace ruz {

struct QsoInput;

class Dm : public QObject {
    Q_OBJECT
public:
    // folder: where log.mdb lies; password: from the settings.
    Dm(const QString& folder, const QString& password, QObject* parent = nullptr);
    ~Dm() override;

    const QString& folder() const { return m_folder; }
    const QString& password() const { return m_password; }

    // ADOconn: opening connects; closing closes every dataset first.
    void openConnection();
    void closeConnection();
    bool isConnected() const { return m_database != nullptr; }
    db::Database& database();

    // ADOCommand1: runs one SQL statement on the connection.
    void execute(const QString& sql);

    // Opens the datasets in the order of start-up: log, logbanda, logmodo,
    // info, then dxcc, riep, ruz, Dipl. The sounds-on flag is read from INFO.
    void openDatasets();
    QList<db::TableDataset*> datasetsInOpeningOrder();

    // After SQL wrote behind them (an import): every open dataset reads its rows anew.
    void refreshOpenDatasets();

    // After a QSO is saved: the datasets show what was written, and the band
    // and mode datasets stand on the QSO's tables.
    void showSaved(const QsoInput& qso);

    // The datasets.
    db::TableDataset ruz{QStringLiteral("RUZ")};
    db::TableDataset dxcc{QStringLiteral("DXCC")};
    db::TableDataset info{QStringLiteral("INFO")};
    db::TableDataset log{QStringLiteral("LOG")};
    db::TableDataset riep{QStringLiteral("RIEP")};
    db::TableDataset logbanda{QStringLiteral("LOG14")};
    db::TableDataset logmodo{QStringLiteral("LOGSSB")};
    db::TableDataset Dipl{QStringLiteral("Diplome")};

    // The data sources that grids and bound controls use.
    ui::DataSource DataRuz{QStringLiteral("DataRuz"), ruz};
    ui::DataSource DataDXC{QStringLiteral("DataDXC"), dxcc};
    ui::DataSource Datainfo{QStringLiteral("Datainfo"), info};
    ui::DataSource Datalog{QStringLiteral("Datalog"), log};
    ui::DataSource Datariep{QStringLiteral("Datariep"), riep};
    ui::DataSource Databanda{QStringLiteral("Databanda"), logbanda};
    ui::DataSource Datamodo{QStringLiteral("Datamodo"), logmodo};
    ui::DataSource DataDipl{QStringLiteral("DataDipl"), Dipl};

    // Whether the program plays its sounds; read from INFO.sound at start,
    // switched by the main window's Sound command.
    bool soundsOn = false;

private:
    QString m_folder;
    QString m_password;
    std::unique_ptr<db::Database> m_database;
};

}  // namespace ruz
