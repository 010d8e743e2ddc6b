// Writes the fresh logbook that every TestLogbook starts as a copy of: made
// once by the build rather than once per test, since the key derivation and
// syncs of a fresh logbook cost about a second on a busy machine.
//
// makefreshlogbook FOLDER: FOLDER/log.mdb, written anew.

#include "freshlogbook.h"
#include "db/dberror.h"
#include "logbookfiles.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makefreshlogbook FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "makefreshlogbook: cannot make %s\n", argv[1]);
        return 1;
    }
    QFile::remove(ruz::logbookPath(folder));
    try {
        ruz::createFreshLogbook(folder, ruz::Settings::defaultPassword);
    } catch (const ruz::db::DbError& error) {
        std::fprintf(stderr, "makefreshlogbook: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
