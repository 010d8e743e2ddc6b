// password DIR: the old and the new password from standard input, one a line.

#include "commands.h"

#include "db/dberror.h"
#include "passwordchange.h"
#include "settings.h"

#include <QTextStream>
#include <cstdio>

namespace ruzdb::commands {

Request password(const Arguments&)
{
    return Job{.work = [](Logbook& logbook, Console& console) {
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
            const ruz::PasswordChange change = ruz::changePassword(logbook.folder(), oldPassword, newPassword);
            console.out << ruz::passwordChangeReport(logbook.folder(), change) << "\n";
            return 0;
        } catch (const ruz::db::DbError& error) {
            console.err << error.message() << "\n";
            if (!ruz::Settings(logbook.folder(), ruz::Settings::Missing::LeaveAlone).newPassword().isEmpty())
                console.err << "Some files have the new password already: the next program that takes the logbook finishes the change.\n";
            return 1;
        }
    }};
}

}  // namespace ruzdb::commands
