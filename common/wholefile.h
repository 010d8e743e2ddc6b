#pragma once
// Reading a file the user names (an ADIF file, a DOK list) whole: a regular
// file only (a pipe or a device would never end, or never begin), and no
// larger than a file of its kind can sensibly be.

#include <QByteArray>
#include <QString>

namespace ruz {

// The most each kind of file may hold.
inline constexpr qint64 maxDokListBytes = 10 * 1024 * 1024;
inline constexpr qint64 maxAdifFileBytes = qint64(1) << 30;  // a million QSOs take a fifth of it

// The file's bytes, at most maxBytes of them. Throws DbError (Io) naming the
// file and the reason: the system's, no regular file, or too large.
QByteArray readWholeFile(const QString& path, qint64 maxBytes);

}  // namespace ruz
