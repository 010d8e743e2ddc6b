/*
 * Computes the 64-bit XXH64 hash (seed 0) of a byte stream and pairs it with the byte count as a
 * digest that can be written as one line of text and read back. digestOfFile reads a file in
 * blocks and feeds them to a ContentHash, which mixes whole 32-byte stripes into four lanes and
 * holds the remainder until more bytes or value() come. How the input is cut into blocks does not
 * change the result.
 */
#include "filedigest.h"

#include "dberror.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace ruz::db {

namespace {

constexpr quint64 prime1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 prime3 = 0x165667B19E3779F9ULL;
constexpr quint64 prime4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 prime5 = 0x27D4EB2F165667C5ULL;

// r must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
inline quint64 rotl(quint64 x, int r)
{
    return (x << r) | (x >> (64 - r));
}

inline quint64 read64(const unsigned char* p)
{
    quint64 v;
    // Copied, since p may be unaligned; the little-endian reading gives the same hash on every
    // platform.
    std::memcpy(&v, p, 8);
    return qFromLittleEndian(v);
}

inline quint32 read32(const unsigned char* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

inline quint64 round(quint64 lane, quint64 input)
{
    lane += input * prime2;
    lane = rotl(lane, 31);
    return lane * prime1;
}

inline quint64 mergeRound(quint64 acc, quint64 lane)
{
    acc ^= round(0, lane);
    return acc * prime1 + prime4;
}

inline void stripe(quint64* lanes, const unsigned char* p)
{
    lanes[0] = round(lanes[0], read64(p));
    lanes[1] = round(lanes[1], read64(p + 8));
    lanes[2] = round(lanes[2], read64(p + 16));
    lanes[3] = round(lanes[3], read64(p + 24));
}

}  // namespace

void ContentHash::add(const void* data, std::size_t size)
{
    if (!m_started) {
        m_lanes[0] = prime1 + prime2;
        m_lanes[1] = prime2;
        m_lanes[2] = 0;
        m_lanes[3] = 0 - prime1;
        m_started = true;
    }
    auto p = static_cast<const unsigned char*>(data);
    m_total += size;
    // Bytes left from the last call go first, to keep stripes on 32-byte bounds of the whole
    // stream. 40 then 60 bytes: 8 wait, 24 join them, one more stripe runs and 4 wait.
    if (m_pendingSize > 0) {
        const std::size_t take = std::min(size, sizeof m_pending - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, p, take);
        m_pendingSize += take;
        p += take;
        size -= take;
        if (m_pendingSize < sizeof m_pending)
            return;
        stripe(m_lanes, m_pending);
        m_pendingSize = 0;
    }
    for (; size >= 32; p += 32, size -= 32)
        stripe(m_lanes, p);
    std::memcpy(m_pending, p, size);
    m_pendingSize = size;
}

quint64 ContentHash::value() const
{
    quint64 h;
    // Below 32 bytes no stripe has run, so the lanes hold nothing of the input.
    if (m_total >= 32) {
        h = rotl(m_lanes[0], 1) + rotl(m_lanes[1], 7) + rotl(m_lanes[2], 12) + rotl(m_lanes[3], 18);
        for (const quint64 lane : m_lanes)
            h = mergeRound(h, lane);
    } else {
        h = prime5;
    }
    // Works on a local h and leaves the state alone, so more data may be added afterwards.
    h += m_total;
    const unsigned char* p = m_pending;
    std::size_t left = m_pendingSize;
    for (; left >= 8; p += 8, left -= 8) {
        h ^= round(0, read64(p));
        h = rotl(h, 27) * prime1 + prime4;
    }
    if (left >= 4) {
        h ^= quint64(read32(p)) * prime1;
        h = rotl(h, 23) * prime2 + prime3;
        p += 4;
        left -= 4;
    }
    for (; left > 0; ++p, --left) {
        h ^= (*p) * prime5;
        h = rotl(h, 11) * prime1;
    }
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    h *= prime3;
    h ^= h >> 32;
    return h;
}

QString FileDigest::text() const
{
    return QStringLiteral("xxh64 %1 %2").arg(hash, 16, 16, QLatin1Char('0')).arg(size);
}

std::optional<FileDigest> FileDigest::parse(const QString& text)
{
    // 18 digits always fit a qint64, and 16 hex digits fill the hash exactly, so neither
    // conversion below can overflow.
    static const QRegularExpression form(QStringLiteral("^xxh64 ([0-9a-f]{16}) ([0-9]{1,18})\\n?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return FileDigest{match.captured(1).toULongLong(nullptr, 16), match.captured(2).toLongLong()};
}

FileDigest digestOfFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot be read.").arg(path));
    std::vector<char> buffer(1 << 20);
    ContentHash hash;
    FileDigest digest;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came: try again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            throw DbError(DbError::Kind::Io, QStringLiteral("%1 cannot be read.").arg(path));
        }
        if (got == 0)
            break;
        hash.add(buffer.data(), size_t(got));
        // Counts the bytes actually hashed, so size and hash describe the same data.
        digest.size += got;
    }
    ::close(fd);
    digest.hash = hash.value();
    return digest;
}

}  // namespace ruz::db
