#pragma once
// Runs the ruzdb program of this build as a user runs it, its two streams
// read as one text. The test target defines RUZDB_PATH, the program's path.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace ruz::test {

struct CommandResult {
    int exitCode;  // -1 when the program did not end normally
    QString output;
};

// inChild runs in the child before ruzdb starts (a umask, a user, a limit).
inline CommandResult ruzdb(const QStringList& arguments, const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(RUZDB_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

}  // namespace ruz::test
