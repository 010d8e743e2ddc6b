#pragma once
// What every command does alike, from its record: the arguments read, the
// folder checked, the files it writes guarded, the lock, a failure told with
// what became of the logbook. The commands ask no questions: any failure is
// told on stderr with exit status 1; arguments that make no sense give the
// usage and exit status 2.

#include "command.h"

namespace ruzdb {

// Runs `ruzdb WORDS...` (the words without the program's name and --verbose).
int run(const QStringList& words, Console& console);

}  // namespace ruzdb
