/*
 * Starts a program detached from this one, unless a starter has been set, which then gets the path
 * and arguments instead.
 */
#include "programstart.h"

#include <QProcess>

namespace ruz::ui {

namespace {

std::function<bool(const QString&, const QStringList&)>& programStarter()
{
    // Built on first use; the returned reference lets setProgramStarter replace it in place.
    static std::function<bool(const QString&, const QStringList&)> starter;
    return starter;
}

}  // namespace

bool startProgram(const QString& path, const QStringList& arguments)
{
    if (programStarter())
        return programStarter()(path, arguments);
    return QProcess::startDetached(path, arguments);
}

void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter)
{
    programStarter() = std::move(starter);
}

}  // namespace ruz::ui
