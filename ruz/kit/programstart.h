#pragma once
// Starting another program of ours (ruz and tablemend hand the logbook to
// each other).

#include <QString>
#include <QStringList>
#include <functional>

namespace ruz::ui {

// Starts another program of ours with an argument list (no shell), not
// waiting for it; false when it could not be started. Tests put their own starter.
bool startProgram(const QString& path, const QStringList& arguments);
void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter);  // empty: really start

}  // namespace ruz::ui
