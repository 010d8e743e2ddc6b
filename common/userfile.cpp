/*
 * Writes a file by way of a scratch file in the same folder, which takes the target's name only
 * when everything has succeeded. The order is open(), any number of writes through QIODevice, then
 * commit(); cancelWriting() or the destructor gives up instead. The first failure is kept in
 * m_failure, stops further writes and makes commit() return false, so a caller that ignores failed
 * writes still learns of them at the end.
 */
#include "userfile.h"

#include "db/filesync.h"
#include "ownfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruz {

namespace {

// One value for the whole process: while it is set, it affects the writes of every UserFileWriter.
std::optional<UserFileFault> injectedFault;

}  // namespace

QString systemErrorText(int error)
{
    const char* text = ::strerror(error);
    const QString words = text ? QString::fromLocal8Bit(text) : QString();
    // A code without words, say 9999, may come back as "Unknown error 9999"; it is then shown as
    // "system error 9999".
    if (words.isEmpty() || words.startsWith(QLatin1String("Unknown error")))
        return QCoreApplication::translate("ruz::UserFile", "system error %1").arg(error);
    return words;
}

void setUserFileFaultForTests(std::optional<UserFileFault> fault)
{
    injectedFault = fault;
}

// A link stays a link: the file it names is replaced.
UserFileWriter::UserFileWriter(const QString& path) : m_path(path), m_target(whereWrittenPath(path)) {}

UserFileWriter::~UserFileWriter()
{
    // The device is open only between a successful open() and commit() or cancelWriting(), so a
    // committed file is not touched here.
    if (isOpen())
        cancelWriting();
}

QString UserFileWriter::targetRefusal(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(whereWrittenPath(path)).constData(), &status) != 0)
        return {};  // nothing there yet (a folder that is missing is told when the file is made)
    const QString shown = QDir::toNativeSeparators(path);
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QCoreApplication::translate("ruz::UserFile", "The file %1 cannot be written: it is a folder.")
            .arg(shown);
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QCoreApplication::translate("ruz::UserFile",
                                           "The file %1 cannot be written: it is a device, not a regular file.")
            .arg(shown);
    if (S_ISFIFO(status.st_mode))
        return QCoreApplication::translate("ruz::UserFile",
                                           "The file %1 cannot be written: it is a pipe (FIFO), not a regular file.")
            .arg(shown);
    return QCoreApplication::translate("ruz::UserFile", "The file %1 cannot be written: it is no regular file.")
        .arg(shown);
}

bool UserFileWriter::open(OpenMode mode)
{
    m_failure.clear();
    m_written = 0;
    if (const QString refusal = targetRefusal(m_path); !refusal.isEmpty()) {
        fail(refusal);
        return false;
    }
    // The new file keeps the permissions of the one it replaces; a new one
    // gets what the umask leaves.
    struct stat old {};
    // Read before the scratch file exists, for the fchmod below.
    const bool replaces = ::stat(QFile::encodeName(m_target).constData(), &old) == 0;
    const QFileInfo target(m_target);
    // A random name that is already taken leads to another draw, up to 100 times; any other error
    // ends the attempt at once. For "list.csv" the scratch name looks like
    // ".list.csv.0a1b2c3d.part". It lies in the target's folder because rename() cannot cross file
    // systems.
    for (int attempt = 0; attempt < 100 && m_descriptor < 0; ++attempt) {
        m_scratch = target.absolutePath()
                    + QStringLiteral("/.%1.%2.part")
                          .arg(target.fileName())
                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL refuses a name that exists, so no other file is ever opened and overwritten as
        // scratch.
        m_descriptor = ::open(QFile::encodeName(m_scratch).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && errno != EEXIST) {
            failWithError(errno);
            return false;
        }
    }
    if (m_descriptor < 0) {
        failWithError(EEXIST);
        return false;
    }
    // The mode given to open() is cut by the umask, while fchmod sets it exactly; the mask 07777
    // leaves out the file type bits of st_mode.
    if (replaces)
        ::fchmod(m_descriptor, old.st_mode & 07777);
    // The base class is opened last, so isOpen() implies a scratch file that needs cleaning up.
    // Text is masked out so that the bytes are written unchanged.
    return QIODevice::open((mode & ~QIODevice::Text) | QIODevice::Unbuffered);
}

qint64 UserFileWriter::writeData(const char* data, qint64 size)
{
    if (m_descriptor < 0 || !m_failure.isEmpty())
        return -1;
    for (qint64 done = 0; done < size;) {
        qint64 room = size - done;
        if (injectedFault) {
            // Cuts the write so that the fault falls exactly at its limit: with afterBytes 10, 8
            // bytes written and 5 to come, 2 more go out, and the next round finds no room and
            // fails.
            room = std::min(room, std::max<qint64>(0, injectedFault->afterBytes - m_written));
            if (room == 0) {
                failWithError(injectedFault->error);
                return -1;
            }
        }
        const ssize_t put = ::write(m_descriptor, data + done, size_t(room));
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without an error is treated as a full disk; otherwise the
        // loop would never end.
        if (put <= 0) {
            failWithError(put < 0 ? errno : ENOSPC);
            return -1;
        }
        done += put;
        m_written += put;
    }
    return size;
}

bool UserFileWriter::commit()
{
    if (m_descriptor < 0) {
        // If open() failed, its reason is already kept and is not replaced by this general one.
        if (m_failure.isEmpty())
            fail(QCoreApplication::translate("ruz::UserFile", "The file %1 cannot be written.")
                     .arg(QDir::toNativeSeparators(m_path)));
        return false;
    }
    // Whatever failed on the way is told here (a painter does not pass on a failed write).
    bool whole = m_failure.isEmpty();
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (whole && ::fsync(m_descriptor) != 0) {
        failWithError(errno);
        whole = false;
    }
    struct stat written {};
    if (whole && (::fstat(m_descriptor, &written) != 0 || written.st_size != m_written)) {
        fail(QCoreApplication::translate("ruz::UserFile",
                                         "The file %1 cannot be written: it holds other than what was written.")
                 .arg(QDir::toNativeSeparators(m_path)));
        whole = false;
    }
    // close() stands first in the condition so that the descriptor is released even after an
    // earlier failure; its own error counts only if all went well until then.
    if (::close(m_descriptor) != 0 && whole) {
        failWithError(errno);
        whole = false;
    }
    m_descriptor = -1;
    QIODevice::close();
    // rename() replaces the target in one step, so other programs see either the old file or the
    // complete new one.
    if (whole && ::rename(QFile::encodeName(m_scratch).constData(), QFile::encodeName(m_target).constData()) != 0) {
        failWithError(errno);
        whole = false;
    }
    if (!whole) {
        removeScratch();
        return false;
    }
    // The rename is an entry in the folder, which has to reach the disk as well.
    db::syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void UserFileWriter::cancelWriting()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    removeScratch();
    QIODevice::close();
}

void UserFileWriter::fail(const QString& reason)
{
    // Only the first reason is kept, since later errors tend to follow from it: a full disk stays
    // the message even when commit() comes afterwards.
    if (m_failure.isEmpty())
        m_failure = reason;
    setErrorString(m_failure);
}

void UserFileWriter::failWithError(int error)
{
    fail(QCoreApplication::translate("ruz::UserFile", "The file %1 cannot be written: %2")
             .arg(QDir::toNativeSeparators(m_path), systemErrorText(error)));
}

void UserFileWriter::removeScratch()
{
    if (!m_scratch.isEmpty())
        ::unlink(QFile::encodeName(m_scratch).constData());
    m_scratch.clear();
}

}  // namespace ruz
