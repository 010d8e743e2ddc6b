// ruz: the logbook. For now it opens the logbook and says what it holds.

#include "db/database.h"
#include "db/tabledataset.h"
#include "freshlogbook.h"
#include "logbookfiles.h"
#include "settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ruz"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("The folder of the logbook."),
                                     QStringLiteral("DIR"), QApplication::applicationDirPath());
    parser.addOption(dataDir);
    parser.process(app);
    const QString folder = QFileInfo(parser.value(dataDir)).absoluteFilePath();

    try {
        const ruz::Settings settings(folder);
        if (!QFileInfo::exists(ruz::logbookPath(folder)))
            ruz::createFreshLogbook(folder, settings.password());
        auto database = ruz::db::Database::open(ruz::logbookPath(folder), settings.password());
        ruz::db::TableDataset doks(QStringLiteral("RUZ"));
        doks.setDatabase(database.get());
        doks.open();
        QLabel window(QStringLiteral("The logbook %1 holds %2 RUZ rows.").arg(ruz::logbookPath(folder)).arg(doks.count()));
        window.setWindowTitle(QStringLiteral("DLD Award"));
        window.setMargin(24);
        window.show();
        return app.exec();
    } catch (const ruz::db::DbError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("DLD Award"), error.message());
        return 1;
    }
}
