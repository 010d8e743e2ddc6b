// ruzdb: the logbook's command-line companion, for maintenance and scripts.
// `ruzdb` alone lists the commands; commandtable.cpp holds one record each,
// runner.cpp does what they do alike, commands/ what each does.

#include "commandtable.h"
#include "runner.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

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

}  // namespace

int main(int argc, char** argv)
{
    bool verbose = false;
    const char* commandName = nullptr;  // the first word but --verbose
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (!commandName)
            commandName = argv[i];
    }
    qInstallMessageHandler(verbose ? everyNote : fatalNotes);
    // Applications and charts are drawn with fonts, which need a GUI application; no display is used.
    const ruzdb::Command* command = commandName ? ruzdb::commandNamed(QString::fromLocal8Bit(commandName)) : nullptr;
    const bool drawing = command && command->draws;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = drawing ? std::make_unique<QGuiApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    QStringList words = QCoreApplication::arguments().mid(1);
    words.removeAll(QStringLiteral("--verbose"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    ruzdb::Console console{out, err, verbose};
    return ruzdb::run(words, console);
}
