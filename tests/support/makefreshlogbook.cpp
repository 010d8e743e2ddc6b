// Writes the fresh logbook that every TestLogbook starts as a copy of: made
// once by the build rather than once per test, since the key derivation and
// syncs of a fresh logbook cost about a second on a busy machine.
//
// makefreshlogbook FOLDER: FOLDER/log.mdb, written anew, and FOLDER/log.mdb.key.

#include "freshlogbook.h"
#include "db/dberror.h"
#include "logbookfiles.h"
#include "settings.h"
#include "logbookkey.h"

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
    const QString logbook = ruz::logbookPath(folder);
    QFile::remove(logbook);
    try {
        ruz::createFreshLogbook(folder, ruz::Settings::defaultPassword);
    } catch (const ruz::db::DbError& error) {
        std::fprintf(stderr, "makefreshlogbook: %s\n", qPrintable(error.message()));
        return 1;
    }
    // The key the tests' own connections to a copy open with, sparing each the derivation.
    QFile file(logbook);
    const QByteArray salt = file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
    QFile keyFile(logbook + QStringLiteral(".key"));
    if (salt.size() != 16 || !keyFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || keyFile.write(ruz::test::keyOfDefaultPassword(salt).toLatin1()) <= 0) {
        std::fprintf(stderr, "makefreshlogbook: cannot write the key of %s\n", qPrintable(logbook));
        return 1;
    }
    return 0;
}
