#pragma once
// A file layer under SQLite for tests: it records every file SQLite opens and
// can make one file's disk full. Installed as the default for its lifetime,
// so every connection opened meanwhile goes through it.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ruz::test {

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Writes that would make a file whose name (no folder) begins with
    // fileName larger than size bytes fail as on a full disk: "temp.mdb"
    // fills the disk for the copy and its journal.
    void fillDiskOf(const QString& fileName, std::int64_t size);
    // The names (no folder) of the files SQLite opened, in order.
    QStringList openedFiles() const;
};

}  // namespace ruz::test
