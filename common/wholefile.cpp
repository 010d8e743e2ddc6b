/*
 * Reads a file into memory in one go and turns a failure into a DbError.
 */
#include "wholefile.h"

#include "db/dberror.h"

#include <QFile>
#include <QCoreApplication>

namespace ruz {

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    const auto refuse = [&] {
        return db::DbError(db::DbError::Kind::Io, QCoreApplication::translate("ruz::WholeFile", "The file %1 cannot be read: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw refuse();
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so without this test a partial file would pass
    // for a whole one.
    if (file.error() != QFileDevice::NoError)
        throw refuse();
    return bytes;
}

}  // namespace ruz
