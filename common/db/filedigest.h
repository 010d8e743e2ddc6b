#pragma once
// A fast fingerprint of a file's bytes (XXH64, seed 0) and its size: what a
// copy is compared with to know it holds every byte of its source. It finds
// damage, not forgery: the files it guards are written by this program.

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>

namespace ruz::db {

// XXH64 over bytes fed in pieces of any size.
class ContentHash {
public:
    void add(const void* data, std::size_t size);
    quint64 value() const;

private:
    quint64 m_lanes[4] = {};
    unsigned char m_pending[32] = {};
    std::size_t m_pendingSize = 0;
    quint64 m_total = 0;
    bool m_started = false;
};

struct FileDigest {
    quint64 hash = 0;
    qint64 size = 0;

    bool operator==(const FileDigest& other) const { return hash == other.hash && size == other.size; }
    bool operator!=(const FileDigest& other) const { return !(*this == other); }

    // One line, "xxh64 <16 hex digits> <size>"; parse() takes nothing else.
    QString text() const;
    static std::optional<FileDigest> parse(const QString& text);
};

// The digest of a file as it is on disk now. Throws DbError (Io).
FileDigest digestOfFile(const QString& path);

}  // namespace ruz::db
