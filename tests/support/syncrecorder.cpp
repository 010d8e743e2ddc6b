/*
 * Defines five C library functions in the test program itself, so that calls to them land here
 * first. Each notes its call in one shared list, if a SyncRecorder is alive, and then passes it on
 * to the real function found with dlsym. The order of the list is the order in which the calls
 * were made, which lets a test check that a file was synced before it was renamed.
 */
#include "syncrecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace ruz::test {

namespace {

// Null while nothing is being recorded. The list is global to the program, so only one
// SyncRecorder may live at a time.
QStringList* recorded = nullptr;

// RTLD_NEXT looks past this program to the next library defining the name; an ordinary lookup
// would find the function below again and recurse without end. Function must match the real
// signature exactly.
template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The descriptor must still be open, since its /proc link is what names the file.
QString pathOf(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
}

// Without links, as /proc names the files behind descriptors.
QString absolute(const char* path)
{
    // Only the folder is resolved: the file may not exist yet, as with a rename's target, and
    // canonicalFilePath is empty for a missing file. With /tmp/a a link to /tmp/b, /tmp/a/log.mdb
    // becomes /tmp/b/log.mdb.
    const QFileInfo file(QFile::decodeName(path));
    return QDir(QFileInfo(file.absolutePath()).canonicalFilePath()).filePath(file.fileName());
}

void recordSync(const char* call, int fd)
{
    if (recorded)
        *recorded << QLatin1String(call) + ' ' + pathOf(fd);
}

void recordRename(const char* from, const char* to)
{
    if (recorded)
        *recorded << "rename " + absolute(from) + ' ' + absolute(to);
}

}  // namespace

SyncRecorder::SyncRecorder()
{
    recorded = new QStringList;
}

SyncRecorder::~SyncRecorder()
{
    delete recorded;
    recorded = nullptr;
}

const QStringList& SyncRecorder::events() const
{
    // The reference is valid only while the recorder lives; copy the list to keep it longer.
    return *recorded;
}

}  // namespace ruz::test

// These stand in for the C library's functions throughout the test program
// (the exception specifications are those of the C library's declarations).
extern "C" {

int fsync(int fd)
{
    // Recorded before the real call, here and in the functions below, so that the errno the caller
    // sees is the real call's own. A call that then fails is in the record too.
    ruz::test::recordSync("fsync", fd);
    return ruz::test::real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    ruz::test::recordSync("fdatasync", fd);
    return ruz::test::real<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) noexcept
{
    ruz::test::recordRename(from, to);
    return ruz::test::real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    ruz::test::recordRename(from, to);
    return ruz::test::real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(fromDir, from, toDir,
                                                                                                   to, flags);
}

int link(const char* from, const char* to) noexcept
{
    ruz::test::recordRename(from, to);
    return ruz::test::real<int (*)(const char*, const char*)>("link")(from, to);
}

}  // extern "C"
