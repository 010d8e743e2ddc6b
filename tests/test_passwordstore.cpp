// The password kept in the desktop keyring (a fake one here): ruz.ini then
// holds none, not even during a change, and a keyring that does not answer is
// told in words, with nothing written in the clear.

#include "db/database.h"
#include "db/dberror.h"
#include "logbookfiles.h"
#include "passwordchange.h"
#include "settings.h"
#include "fakekeyring.h"
#include "testlogbook.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::FakeKeyring;
using ruz::test::TestLogbook;

namespace {

// Opens read-only, so the probe changes nothing in the logbook. Every DbError counts as "does not
// open", whatever its cause, so a false result means most next to a check that another password
// does open the file.
bool opensWith(const QString& path, const QString& password)
{
    try {
        db::Database::open(path, password, db::Database::Access::Read);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns a failure into text that EXPECT_EQ can compare. Only DbError is caught; another exception
// leaves the helper and fails the test. The closing words match no expected message, so work that
// wrongly succeeds shows up as a plain mismatch.
QString messageOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// Each test gets its own logbook and its own fake keyring. A test plays the desktop's part through
// the keyring's two public members: secrets is what is stored, answers switches it silent.
class KeyringPassword : public ::testing::Test {
protected:
    TestLogbook logbook;
    FakeKeyring keyring;
    // Initialised from logbook, so it must stay declared after it. The tests use this path as the
    // key in keyring.secrets, which holds only while it is already free of links, as the real key
    // is the canonical path.
    const QString folder = logbook.folder();
    // The two passwords must differ from each other and from the default one: which of them opens
    // the file tells whether a change took place.
    const QString first = QStringLiteral("Erstes Pass-Wort 1");
    const QString second = QStringLiteral("Zweites Pass-Wort 2");

    void SetUp() override
    {
        // The braces matter: Settings(folder); would declare a variable named folder instead of
        // making a temporary.
        Settings{folder};  // ruz.ini with the default password, as a new logbook has it
        // The tests open and re-key the file by its path, so the fixture lets go of its own
        // connection first.
        logbook.closeDatabase();
    }
    QByteArray ini() const { return bytesOf(settingsPath(folder)); }
    // A new object on each call, so a check sees what the next program would load and not what an
    // earlier object remembers.
    Settings settings() const { return Settings(folder, Settings::Missing::LeaveAlone); }
    void expectNoPasswordInRuzIni() const
    {
        // Searches the raw bytes and not one key, so a password left under another name is found
        // as well. The default one is included because SetUp began with it.
        for (const QString& password : {Settings::defaultPassword, first, second})
            EXPECT_FALSE(ini().contains(password.toUtf8())) << qPrintable(password) << "\n" << ini().constData();
    }
};

}  // namespace

TEST_F(KeyringPassword, TheKeyringKeepsThePasswordAndRuzIniNone)
{
    const PasswordChange change = changePassword(folder, Settings::defaultPassword, first, PasswordPlace::Keyring);
    EXPECT_EQ(passwordChangeReport(folder, change),
              "The password of the logbook " + logbookPath(folder)
                  + " was changed; its backups have it too.\n"
                    "The password is kept in the desktop keyring now; ruz.ini holds none.");
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, first}}));  // the note is gone
    expectNoPasswordInRuzIni();
    EXPECT_TRUE(ini().contains("passwordStore=keyring"));
    EXPECT_EQ(settings().passwordPlace(), PasswordPlace::Keyring);
    EXPECT_EQ(settings().password(), first);
    EXPECT_FALSE(settings().passwordChangeNoted());
    EXPECT_TRUE(opensWith(logbookPath(folder), first));
    // Shows that the file itself was re-keyed, not only the place of the password changed.
    EXPECT_FALSE(opensWith(logbookPath(folder), Settings::defaultPassword));
}

TEST_F(KeyringPassword, ThePasswordMovesInChangesWithinAndMovesBack)
{
    // The same password only moves: no file is re-keyed.
    const PasswordChange moved = changePassword(folder, Settings::defaultPassword, Settings::defaultPassword,
                                                PasswordPlace::Keyring);
    EXPECT_TRUE(moved.rekeyed.isEmpty());
    // With no file re-keyed, the report drops its first sentence and tells only the new place.
    EXPECT_EQ(passwordChangeReport(folder, moved),
              "The password is kept in the desktop keyring now; ruz.ini holds none.");
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, Settings::defaultPassword}}));
    expectNoPasswordInRuzIni();
    EXPECT_TRUE(opensWith(logbookPath(folder), Settings::defaultPassword));

    // A change where no place is named stays in the keyring.
    EXPECT_EQ(messageOf([&] { changePassword(folder, Settings::defaultPassword, Settings::defaultPassword); }),
              "The new password is the old one; the password was not changed.");
    changePassword(folder, Settings::defaultPassword, first);
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, first}}));
    expectNoPasswordInRuzIni();
    EXPECT_TRUE(opensWith(logbookPath(folder), first));

    // Back to ruz.ini: the keyring lets it go, with a note an earlier try left there.
    keyring.secrets[keyringNewPasswordKey(folder)] = first;
    const PasswordChange back = changePassword(folder, first, second, PasswordPlace::Ini);
    EXPECT_EQ(passwordChangeReport(folder, back), "The password of the logbook " + logbookPath(folder)
                                                      + " was changed; its backups have it too.\n"
                                                        "The password is kept in "
                                                      + settingsPath(folder) + " now.");
    // Both entries must go: the password under the folder and the note planted just before.
    EXPECT_TRUE(keyring.secrets.empty());
    EXPECT_FALSE(ini().contains("passwordStore"));
    // Read past the Settings class, to pin the key and the plain value in the file.
    EXPECT_EQ(QSettings(settingsPath(folder), QSettings::IniFormat).value("database/password").toString(), second);
    EXPECT_EQ(settings().passwordPlace(), PasswordPlace::Ini);
    EXPECT_TRUE(opensWith(logbookPath(folder), second));
}

TEST_F(KeyringPassword, AKeyringThatDoesNotAnswerIsToldAndNothingIsWrittenInTheClear)
{
    changePassword(folder, Settings::defaultPassword, first, PasswordPlace::Keyring);
    // Only now, since the change above needs a keyring that answers.
    keyring.answers = false;
    const QByteArray before = ini();
    EXPECT_FALSE(desktopKeyringAnswers());
    EXPECT_EQ(messageOf([&] { settings().password(); }),
              "The password of the logbook in " + folder
                  + " is kept in the desktop keyring, which does not answer "
                    "(no answer from the test's keyring). The logbook is not opened: unlock the keyring and try again, "
                    "or keep the password in ruz.ini with: ruzdb password "
                  + folder + " --ini");
    // Without a note there is nothing to fetch, so the silent keyring does no harm. With a note
    // the same call throws, as the test of the killed change shows.
    EXPECT_NO_THROW(finishPasswordChange(folder));  // none noted
    EXPECT_EQ(messageOf([&] { changePassword(folder, first, second); }),
              "The desktop keyring does not answer; the password was not changed.");
    EXPECT_EQ(messageOf([&] { changePassword(folder, first, second, PasswordPlace::Keyring); }),
              "The desktop keyring does not answer; the password was not changed.");
    EXPECT_EQ(ini(), before);
    EXPECT_TRUE(opensWith(logbookPath(folder), first));

    // The way back to ruz.ini needs the old password, which log.mdb checks.
    EXPECT_EQ(messageOf([&] { changePassword(folder, second, second, PasswordPlace::Ini); }),
              "The old password is not the logbook's; the password was not changed.");
    EXPECT_EQ(ini(), before);
    // The keyring is still silent here. The move works because the caller gives the old password,
    // and the logbook file can confirm it without the keyring.
    changePassword(folder, first, first, PasswordPlace::Ini);
    EXPECT_EQ(settings().passwordPlace(), PasswordPlace::Ini);
    EXPECT_EQ(settings().password(), first);
}

TEST_F(KeyringPassword, AKeyringWithoutTheLogbooksPasswordIsTold)
{
    changePassword(folder, Settings::defaultPassword, first, PasswordPlace::Keyring);
    // The keyring still answers but has no entry, which must read differently from one that is
    // silent.
    keyring.secrets.clear();
    EXPECT_EQ(messageOf([&] { settings().password(); }),
              "The desktop keyring holds no password for the logbook in " + folder + ". The logbook is not opened.");
}

TEST(KeyringPasswordWithoutKeyring, ARuzIniThatNamesTheKeyringIsTold)
{
    TestLogbook logbook;
    // Written by hand, because changePassword refuses to move a password to a keyring that is not
    // there, as the end of this test shows.
    QSettings(settingsPath(logbook.folder()), QSettings::IniFormat).setValue("database/passwordStore", "keyring");
    EXPECT_FALSE(desktopKeyringAnswers());
    EXPECT_EQ(messageOf([&] { Settings(logbook.folder(), Settings::Missing::LeaveAlone).password(); }),
              "The password of the logbook in " + logbook.folder()
                  + " is kept in the desktop keyring, "
                    "but this program was built without one. The logbook is not opened.");
    EXPECT_EQ(messageOf(
                  [&] { changePassword(logbook.folder(), Settings::defaultPassword, "neu", PasswordPlace::Keyring); }),
              "The desktop keyring does not answer; the password was not changed.");
}

// A change to the keyring keeps its note there; a kill at either step of it
// leaves the next program to finish it from the keyring.
TEST_F(KeyringPassword, AChangeAKillEndedIsFinishedFromTheKeyringsNote)
{
    // Killed after the note, before the first file.
    ASSERT_TRUE(settings().noteNewPassword(first, PasswordPlace::Keyring));
    // Only the note exists so far; the entry under the folder itself comes when the change is
    // finished.
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{"new:" + folder, first}}));
    EXPECT_FALSE(ini().contains(first.toUtf8()));
    EXPECT_TRUE(settings().passwordChangeNoted());
    // Takes only the folder: the new password and its place must come from the note.
    finishPasswordChange(folder);
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, first}}));
    expectNoPasswordInRuzIni();
    EXPECT_TRUE(opensWith(logbookPath(folder), first));

    // Killed after the keyring took the new password, before ruz.ini dropped the note.
    changePassword(folder, first, second);
    // The change above ran to its end, so the note is put back by hand in both its halves, the
    // secret here and the marker in ruz.ini. The file already has the second password, and
    // finishing must cope with that.
    keyring.secrets["new:" + folder] = second;
    QSettings(settingsPath(folder), QSettings::IniFormat).setValue("database/newPasswordStore", "keyring");
    ASSERT_TRUE(settings().passwordChangeNoted());
    finishPasswordChange(folder);
    EXPECT_FALSE(settings().passwordChangeNoted());
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, second}}));
    expectNoPasswordInRuzIni();
    EXPECT_TRUE(opensWith(logbookPath(folder), second));

    // A keyring that does not answer keeps the note for the next try.
    ASSERT_TRUE(settings().noteNewPassword(first));
    // The note has to be stored before the keyring goes silent.
    keyring.answers = false;
    // Only the beginning is compared; the full wording is checked in the test of the silent
    // keyring.
    EXPECT_TRUE(messageOf([&] { finishPasswordChange(folder); })
                    .startsWith("The password of the logbook in " + folder
                                + " is kept in the desktop keyring, which does not answer"));
    EXPECT_TRUE(settings().passwordChangeNoted());
    expectNoPasswordInRuzIni();
    keyring.answers = true;
    // The same call that just failed now succeeds, with nothing noted anew.
    finishPasswordChange(folder);
    EXPECT_EQ(keyring.secrets, (std::map<QString, QString>{{folder, first}}));
    EXPECT_TRUE(opensWith(logbookPath(folder), first));
}

// Reached through a link, a logbook finds its password under the same key.
TEST(KeyringKeys, AreTheFolderWithLinksFollowed)
{
    QTemporaryDir parent;
    const QString real = QDir(parent.path()).filePath("logbook");
    const QString link = QDir(parent.path()).filePath("through-a-link");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, link));
    // Asked for only after mkpath, as canonicalFilePath is empty for a path that does not exist.
    // The temporary folder may itself lie behind a link, so real is not a sure expectation.
    const QString canonical = QFileInfo(real).canonicalFilePath();
    EXPECT_EQ(keyringPasswordKey(real), canonical);
    EXPECT_EQ(keyringPasswordKey(link), canonical);
    EXPECT_EQ(keyringPasswordKey(link + "/../logbook"), canonical);
    EXPECT_EQ(keyringNewPasswordKey(link), "new:" + canonical);
}
