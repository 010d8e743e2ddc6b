#pragma once
// Records, in this test program, every fsync, fdatasync, rename and link by
// path, in order: "fsync PATH", "fdatasync PATH", "rename FROM TO" (a link
// too). Paths are absolute and without symbolic links. The calls still happen.

#include <QStringList>

namespace ruz::test {

class SyncRecorder {
public:
    SyncRecorder();  // starts with an empty record
    ~SyncRecorder();  // stops recording
    const QStringList& events() const;
};

}  // namespace ruz::test
