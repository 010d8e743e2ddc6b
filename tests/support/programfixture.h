#pragma once
// The whole logbook program on a fresh test logbook, offscreen, with scripted dialogs.

#include "data/logbooksession.h"
#include "firetimers.h"
#include "program/program.h"
#include "program/splashwindow.h"
#include "scripteddialogs.h"
#include "logbookfiles.h"
#include "settings.h"
#include "testlogbook.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace ruz::test {

class ProgramFixture : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TestLogbook logbook;
    std::unique_ptr<Program> program;

    // A callsign in INFO, as after the first start.
    void setCallsign(const QString& call)
    {
        db::Statement update = logbook.db().prepare("UPDATE INFO SET CALL = ?");
        update.bindText(1, call).run();
    }

    // A value in ruz.ini, as a user may write it there; read when the program starts.
    void setSetting(const QString& key, const QString& value)
    {
        QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).setValue(key, value);
    }

    void startProgram()
    {
        program = std::make_unique<Program>(logbook.folder(), Settings(logbook.folder()));
        ASSERT_TRUE(program->start()) << qPrintable(dialogs.texts().join('\n'));
    }

    // The program started and its splash passed with Enter: the main window when
    // a callsign is stored, else (a first start) the user-data window.
    void passTheSplash()
    {
        startProgram();
        if (HasFatalFailure())
            return;
        program->splash().enterButton()->click();
    }

    // The program as a user finds it every day: a callsign stored, the splash passed, the main window up.
    void startAtTheMainWindow(const QString& call = QStringLiteral("DL1ABC"))
    {
        setCallsign(call);
        passTheSplash();
    }

    LogbookSession& session() { return program->session(); }
    MainWindow& main() { return program->mainWindow(); }

    void TearDown() override
    {
        program.reset();
        QApplication::processEvents();
    }
};

}  // namespace ruz::test
