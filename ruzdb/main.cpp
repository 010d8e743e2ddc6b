// ruzdb: the logbook's command-line companion, for maintenance and scripts.
// `ruzdb` alone lists the commands; commandtable.cpp holds one record each,
// runner.cpp does what they do alike, commands/ what each does.

#include "commandtable.h"
#include "runner.h"

#include "keyring/desktopkeyring.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

// Qt's notes about the platform ("QStandardPaths: XDG_RUNTIME_DIR not set",
// fonts) are no business of a command line's user: only --verbose shows them.
// ruzdb's own messages go to its streams, not through here.
void everyNote(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

void fatalNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        everyNote(type, context, message);
}

// A name as the system gives it, readable: what is UTF-8 as it is, any
// other byte as %XX.
QString shownName(const QByteArray& name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size();) {
        const auto lead = uchar(name[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        const QByteArray sequence = name.mid(i, std::max(length, 1));
        const QString decoded = QString::fromUtf8(sequence);
        if (length > 0 && sequence.size() == length && decoded.toUtf8() == sequence
            && !decoded.contains(QChar::ReplacementCharacter)) {
            shown += decoded;
            i += length;
        } else {
            shown += QStringLiteral("%%1").arg(lead, 2, 16, QLatin1Char('0')).toUpper();
            ++i;
        }
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv)
{
    bool verbose = false;
    const char* commandName = nullptr;  // the first word but --verbose
    const char* folderName = nullptr;  // the second
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (!commandName)
            commandName = argv[i];
        else if (!folderName)
            folderName = argv[i];
    }
    qInstallMessageHandler(verbose ? everyNote : fatalNotes);
    // Applications and charts are drawn with fonts, which need a GUI application; no display is used.
    const ruzdb::Command* command = commandName ? ruzdb::commandNamed(QString::fromLocal8Bit(commandName)) : nullptr;
    const bool drawing = command && command->draws;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    ruz::useDesktopKeyring();
    QStringList words = QCoreApplication::arguments().mid(1);
    words.removeAll(QStringLiteral("--verbose"));
    // A folder whose name is no UTF-8 has no QString that leads to it: it is
    // reached through a descriptor of the folder, and its name is shown with
    // what cannot be decoded as %XX.
    QString reachedAs;
    QString shownFolder;
    if (folderName && words.size() > 1 && QFile::encodeName(QFile::decodeName(folderName)) != QByteArray(folderName)) {
        shownFolder = shownName(folderName);
        if (command && command->folder == ruzdb::Command::Folder::MadeWhenMissing)
            ::mkdir(folderName, 0700);  // a folder there already is fine
        const int folder = ::open(folderName, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("The folder %1 does not exist.").arg(shownFolder)));
            return 1;
        }
        reachedAs = QStringLiteral("/proc/self/fd/%1").arg(folder);
        words[1] = reachedAs;
    }
    if (reachedAs.isEmpty()) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        ruzdb::Console console{out, err, verbose};
        return ruzdb::run(words, console);
    }
    // The texts name the folder as the user gave it.
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    ruzdb::Console console{out, err, verbose};
    const int exitCode = ruzdb::run(words, console);
    out.flush();
    err.flush();
    QTextStream(stdout) << outText.replace(reachedAs, shownFolder);
    QTextStream(stderr) << errText.replace(reachedAs, shownFolder);
    return exitCode;
}
