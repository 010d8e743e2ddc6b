/*
 * Puts a layer between SQLite and its default file system that passes every call on, notes the
 * names of opened files and refuses writes beyond a set size. SQLite calls plain functions, so
 * they share one State through a static pointer, which the constructor makes and the destructor
 * deletes. Each open file is a File with the real one behind it. Connections opened through the
 * layer must be closed before the FaultyVfs goes, as their calls still use the State.
 */
#include "faultyvfs.h"

#include <QFileInfo>
#include <mutex>
#include <sqlite3.h>

namespace ruz::test {

namespace {

struct State {
    // SQLite keeps the address of this struct while it is registered, so it lives in the State and
    // not on the constructor's stack.
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    std::mutex openedMutex;  // connections on several threads open files at once
    QStringList opened;
    QString fullFile;
    // Has no effect until fullFile is set, since only then can a file be marked full.
    std::int64_t fullSize = -1;
};
// One for the whole process, so only one FaultyVfs may live at a time.
State* state = nullptr;

// A file of ours: SQLite's file first, then the real file right behind it.
struct File {
    // Must stay the first member: of() turns SQLite's pointer to it into a pointer to the whole
    // File.
    sqlite3_file base;
    // Settled when the file is opened and not changed afterwards.
    bool full;
    // Valid only because szOsFile asks SQLite for room for both parts.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file);
}

int fileClose(sqlite3_file* f)
{
    sqlite3_file* real = of(f)->real();
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    return of(f)->real()->pMethods->xRead(of(f)->real(), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    // Judged by where the write would end, so overwriting within the limit still works. With a
    // limit of 8192, 4096 bytes at 4096 pass and the same at 8192 fail. A refused write leaves
    // nothing behind, not even a part.
    if (of(f)->full && offset + amount > state->fullSize)
        return SQLITE_FULL;
    return of(f)->real()->pMethods->xWrite(of(f)->real(), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
int fileSync(sqlite3_file* f, int flags)
{
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
int fileLock(sqlite3_file* f, int lock)
{
    return of(f)->real()->pMethods->xLock(of(f)->real(), lock);
}
int fileUnlock(sqlite3_file* f, int lock)
{
    return of(f)->real()->pMethods->xUnlock(of(f)->real(), lock);
}
int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int fileControl(sqlite3_file* f, int op, void* arg)
{
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int fileSectorSize(sqlite3_file* f)
{
    return of(f)->real()->pMethods->xSectorSize(of(f)->real());
}
int fileDeviceCharacteristics(sqlite3_file* f)
{
    return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
}

// Version 1 of the methods: no shared memory (no WAL) and no memory mapping,
// which the logbook does not use.
const sqlite3_io_methods fileMethods = {
    1,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    File* ours = of(file);
    // SQLite closes a file whose methods are set even when opening it failed, so they stay null
    // until the real open has succeeded.
    ours->base.pMethods = nullptr;
    // SQLite passes no name for a temporary file; it is then neither recorded nor ever full.
    const QString fileName = name ? QFileInfo(QString::fromUtf8(name)).fileName() : QString();
    const int rc = state->real->xOpen(state->real, name, ours->real(), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    if (!fileName.isEmpty()) {
        std::lock_guard lock(state->openedMutex);
        state->opened << fileName;
    }
    // The test for an empty fullFile is needed because every name starts with an empty one, which
    // would mark all files full.
    ours->full = !state->fullFile.isEmpty() && fileName.startsWith(state->fullFile);
    ours->base.pMethods = &fileMethods;
    return SQLITE_OK;
}

// Like the functions below, hands on the real layer instead of its own first argument, because the
// real functions expect their own struct.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return state->real->xDelete(state->real, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return state->real->xAccess(state->real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return state->real->xFullPathname(state->real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return state->real->xRandomness(state->real, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return state->real->xSleep(state->real, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* now)
{
    return state->real->xCurrentTime(state->real, now);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    return state->real->xGetLastError(state->real, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return state->real->xCurrentTimeInt64(state->real, now);
}

}  // namespace

FaultyVfs::FaultyVfs()
{
    state = new State;
    // Has to come before the registration below, after which the default would be this layer
    // itself.
    state->real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& vfs = state->vfs;
    // Version 2 is the first with xCurrentTimeInt64, which is set below.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file. Where File takes 16 bytes and the real file
    // 120, it is 136.
    vfs.szOsFile = int(sizeof(File)) + state->real->szOsFile;
    vfs.mxPathname = state->real->mxPathname;
    vfs.zName = "ruz-test-faulty";
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default, so connections use it without naming it.
    sqlite3_vfs_register(&vfs, 1);
}

FaultyVfs::~FaultyVfs()
{
    sqlite3_vfs_unregister(&state->vfs);
    // Registering the real layer again makes it the default once more, rather than leaving the
    // choice to SQLite.
    sqlite3_vfs_register(state->real, 1);
    delete state;
    state = nullptr;
}

// The name is compared when a file is opened, so call this before the connection is made; the size
// is read at each write and also counts for files already marked.
void FaultyVfs::fillDiskOf(const QString& fileName, std::int64_t size)
{
    state->fullFile = fileName;
    state->fullSize = size;
}

QStringList FaultyVfs::openedFiles() const
{
    // Copies the list under the lock, as another thread may be adding a name.
    std::lock_guard lock(state->openedMutex);
    return state->opened;
}

}  // namespace ruz::test
