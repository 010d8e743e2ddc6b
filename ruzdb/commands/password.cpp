// password DIR [--keyring|--ini]: the old and the new password from standard
// input, one a line; the flag says where the password is kept from now on.

#include "commands.h"

#include "db/dberror.h"
#include "passwordchange.h"
#include "settings.h"

#include <QTextStream>
#include <cstdio>

namespace ruzdb::commands {

Request password(const Arguments& arguments)
{
    if (arguments.has(QStringLiteral("--keyring")) && arguments.has(QStringLiteral("--ini")))
        return usageError(QStringLiteral("The password is kept in one place: give --keyring or --ini, not both."));
    std::optional<ruz::PasswordPlace> place;
    if (arguments.has(QStringLiteral("--keyring")))
        place = ruz::PasswordPlace::Keyring;
    else if (arguments.has(QStringLiteral("--ini")))
        place = ruz::PasswordPlace::Ini;
    return Job{.work = [place](Logbook& logbook, Console& console) {
        // Never echoed, never printed: read as the lines they are.
        QTextStream input(stdin);
        const QString oldPassword = input.readLine();
        const QString newPassword = input.readLine();
        if (oldPassword.isNull() || newPassword.isNull()) {
            console.err << "The command password reads the old and the new password from standard input, one a line; "
                           "the password was not changed.\n";
            return 1;
        }
        try {
            const ruz::PasswordChange change = ruz::changePassword(logbook.folder(), oldPassword, newPassword, place);
            console.out << ruz::passwordChangeReport(logbook.folder(), change) << "\n";
            return 0;
        } catch (const ruz::db::DbError& error) {
            console.err << error.message() << "\n";
            if (ruz::Settings(logbook.folder(), ruz::Settings::Missing::LeaveAlone).passwordChangeNoted())
                console.err
                    << "Some files have the new password already: the next program that takes the logbook finishes the change.\n";
            return 1;
        }
    }};
}

}  // namespace ruzdb::commands
