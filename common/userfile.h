#pragma once
// The one way a file the user asked for is written (a chart, a CSV list, an
// application as PDF, an ADIF export): only over a regular file or where none
// is, never over a device, a pipe or a folder; into a scratch name beside it,
// flushed to disk, checked and renamed into place. A write that fails (a full
// disk as well) leaves the old file whole and says why in the system's words.
//
// A QIODevice, so that painters, image writers and the export write into it
// as into any file. The caller still asks ownFileRefusal (ownfiles.h) first.

#include <QIODevice>
#include <QString>
#include <optional>

namespace ruz {

class UserFileWriter : public QIODevice {
public:
    explicit UserFileWriter(const QString& path);
    ~UserFileWriter() override;  // a scratch file not committed is removed

    // Opens the scratch file (mode must be WriteOnly); false with failure() when
    // the target is no regular file or nothing can be written beside it.
    bool open(OpenMode mode) override;
    // Flushes, checks and renames: the target is the new file. False with
    // failure(), and the old file is as it was.
    bool commit();
    // Drops what was written; the target is as it was.
    void cancelWriting();
    // "The file … cannot be written: …", the reason in words.
    QString failure() const { return m_failure; }

    bool isSequential() const override { return true; }

    // The reason the file at path cannot be written over, or empty: a folder,
    // a device, a pipe or a socket. A path that leads nowhere yet is fine.
    static QString targetRefusal(const QString& path);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(const QString& reason);
    void failWithError(int error);
    void removeScratch();

    QString m_path;  // as the user named it, for the texts
    QString m_target;  // where it leads, links followed
    QString m_scratch;
    int m_descriptor = -1;
    qint64 m_written = 0;
    QString m_failure;
};

// For tests: the writes of every UserFileWriter fail with error once
// afterBytes bytes are written (a full disk: ENOSPC); none clears it.
struct UserFileFault {
    int error;
    qint64 afterBytes = 0;
};
void setUserFileFaultForTests(std::optional<UserFileFault> fault);

// The system's text for an errno, never "Unknown error": a code the system
// has no words for is named by its number.
QString systemErrorText(int error);

}  // namespace ruz
