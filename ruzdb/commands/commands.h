#pragma once
// Each command's own part: from its arguments to its work. The records that
// name them, with their usage, are in commandtable.cpp.

#include "command.h"

namespace ruzdb::commands {

// needed and chart, for a text that names neither a band nor a mode.
inline QString notABandOrMode(const QString& text)
{
    return "\"" + text + "\" is neither one of our bands (1.8 ... 433) nor one of our modes.";
}

// maintenance.cpp
Request create(const Arguments& arguments);
Request check(const Arguments& arguments);
Request refresh(const Arguments& arguments);
Request rebuild(const Arguments& arguments);
Request compact(const Arguments& arguments);
Request backup(const Arguments& arguments);
Request restore(const Arguments& arguments);
// adif.cpp
Request importAdif(const Arguments& arguments);
Request exportAdif(const Arguments& arguments);
// application.cpp
Request application(const Arguments& arguments);
Request grant(const Arguments& arguments);
// doks.cpp
Request dokList(const Arguments& arguments);
Request needed(const Arguments& arguments);
// chart.cpp
Request chart(const Arguments& arguments);
// password.cpp
Request password(const Arguments& arguments);

}  // namespace ruzdb::commands
