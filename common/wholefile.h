#pragma once
// Reading a file the user names (an ADIF file, a DOK list) whole.

#include <QByteArray>
#include <QString>

namespace ruz {

// The file's bytes. Throws DbError (Io) naming the file and the system's reason.
QByteArray readWholeFile(const QString& path);

}  // namespace ruz
