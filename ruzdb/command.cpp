/*
 * Gives a command the settings and the database of one logbook folder, opening the database on
 * first use.
 */
#include "command.h"

#include "db/database.h"
#include "logbookfiles.h"
#include "schema.h"
#include "settings.h"

namespace ruzdb {

Logbook::Logbook(const QString& folder, std::unique_ptr<ruz::db::Database> reading)
    : m_folder(folder), m_database(std::move(reading))
{
}

// Defined here because deleting the database needs its complete type, which the header only
// declares.
Logbook::~Logbook() = default;

ruz::Settings Logbook::settings() const
{
    return ruz::Settings(m_folder, ruz::Settings::Missing::LeaveAlone);
}

ruz::db::Database& Logbook::database()
{
    if (!m_database)
        m_database = ruz::openCurrentLogbook(ruz::logbookPath(m_folder), settings().password());
    return *m_database;
}

}  // namespace ruzdb
