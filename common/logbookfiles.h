#pragma once
// Where the files of a logbook lie: everything sits in one folder.

#include <QDir>
#include <QString>

namespace ruz {

inline const QString logbookFileName = QStringLiteral("log.mdb");
// The scratch copy written by compaction before it replaces log.mdb.
inline const QString compactionFileName = QStringLiteral("temp.mdb");
inline const QString settingsFileName = QStringLiteral("ruz.ini");

inline QString logbookPath(const QString& folder) { return QDir(folder).filePath(logbookFileName); }
inline QString compactionPath(const QString& folder) { return QDir(folder).filePath(compactionFileName); }
inline QString settingsPath(const QString& folder) { return QDir(folder).filePath(settingsFileName); }

}  // namespace ruz
