#pragma once

#include <QString>
#include <stdexcept>

namespace ruz::db {

// Every failure of the database layer arrives as one of these, with a
// message fit to show the user as it is.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        MissingFile,  // the logbook file does not exist
        WrongPassword,  // an encrypted database that the password does not open
        NotADatabase,  // a file that is no database (or a damaged one)
        ReadOnly,  // the file or its folder cannot be written
        UnknownTable,  // a table name the logbook does not have
        UnknownColumn,  // a column name the table does not have
        BadFilter,  // a filter text that cannot be read
        BadValue,  // a value the column cannot take (too long, not a number)
        NoCurrentRow,  // a read or write where the dataset has no row
        WrongState,  // e.g. post without edit or append
        Constraint,  // the database refused a write (length, uniqueness)
        Sql,  // any other error reported by the database
        Io,  // copying, renaming or removing a file failed
    };

    // detail: what the database itself said, with the statement it refused;
    // kept for whoever looks into a failure, never part of the message.
    DbError(Kind kind, const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_detail(detail)
    {
    }

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const QString& detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_message;
    QString m_detail;
};

}  // namespace ruz::db
