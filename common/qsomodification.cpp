#include "qsomodification.h"

#include "data/logbooksession.h"
#include "derivedrule.h"
#include "qsodate.h"
#include "schema.h"
#include "vocabulary.h"

#include <QRegularExpression>
#include <QCoreApplication>

namespace ruz {

std::optional<StoredQso> StoredQso::read(LogbookSession& session, qint64 id)
{
    db::Statement read = session.database().prepare(
        QStringLiteral("SELECT call, ruz, banda, modo, data, loc, conf FROM LOG WHERE id = ?"));
    read.bindInt(1, id);
    if (!read.step())
        return std::nullopt;
    StoredQso qso;
    qso.id = id;
    qso.call = read.textAt(0);
    qso.ruz = read.textAt(1);
    qso.band = read.textAt(2);
    qso.mode = read.textAt(3);
    const QString date = read.textAt(4);
    qso.day = date.mid(0, 2);
    qso.month = date.mid(3, 2);
    qso.year = date.mid(6, 4);
    qso.loc = read.textAt(5);
    qso.status = read.textAt(6);
    return qso;
}

std::optional<QString> QsoModification::refusal(const StoredQso& qso)
{
    if (qso.call.trimmed().isEmpty())
        return QCoreApplication::translate("ruz::QsoModification", "You need to write a valid callsign");
    db::Statement known = m_session.database().prepare(QStringLiteral("SELECT 1 FROM RUZ WHERE RUZ = ? COLLATE NOCASE"));
    known.bindText(1, qso.ruz);
    if (qso.ruz.isEmpty() || !known.step())
        return QCoreApplication::translate("ruz::QsoModification", "This RUZ does not exists or typing error");
    if (!ruz::bandCode(qso.band))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.band);
    if (!isMode(qso.mode))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.mode);
    if (!isStatusLetter(qso.status))
        return QCoreApplication::translate("ruz::QsoModification", "The value %1 is not allowed!").arg(qso.status);
    return qsoDateRefusal(qso.day, qso.month, qso.year);
}

void QsoModification::save(const StoredQso& qso)
{
    db::Database& database = m_session.database();
    db::Transaction transaction(database);
    // The RUZ it had: a QSO given to another RUZ leaves the old one's figures too.
    db::Statement before = database.prepare(QStringLiteral("SELECT ruz FROM LOG WHERE id = ?"));
    before.bindInt(1, qso.id);
    const QString oldRuz = before.step() ? before.textAt(0) : QString();
    before.reset();

    db::Statement update = database.prepare(QStringLiteral(
        "UPDATE LOG SET call = ?, loc = ?, data = ?, banda = ?, modo = ?, ruz = ?, conf = ?, mhz = ? WHERE id = ?"));
    update.bindText(1, qso.call).bindText(2, qso.loc).bindText(3, qso.date()).bindText(4, qso.band);
    update.bindText(5, qso.mode).bindText(6, qso.ruz).bindText(7, qso.status);
    update.bindInt(8, qso.bandCode().toInt()).bindInt(9, qso.id).run();

    settleDok(database, qso.ruz);
    if (!oldRuz.isEmpty() && oldRuz.compare(qso.ruz, Qt::CaseInsensitive) != 0)
        settleDok(database, oldRuz);
    transaction.commit();
}

namespace {

// A LOG column's value in a QSO as the window shows it; nullopt for a column it does not change.
std::optional<QString> logValue(const StoredQso& qso, const QString& column)
{
    const QString name = column.trimmed().toLower();
    if (name == QLatin1String("call")) return qso.call;
    if (name == QLatin1String("ruz")) return qso.ruz;
    if (name == QLatin1String("banda")) return qso.band;
    if (name == QLatin1String("mhz")) return qso.bandCode();
    if (name == QLatin1String("modo")) return qso.mode;
    if (name == QLatin1String("data")) return qso.date();
    if (name == QLatin1String("loc")) return qso.loc;
    if (name == QLatin1String("conf")) return qso.status;
    return std::nullopt;
}

// Whether LOG keeps the changed row in the same place: no column of its
// order changed (text compares without letter case, as the logbook orders),
// and no filter can have let it in or out.
bool keepsItsPlace(const db::TableDataset& log, const StoredQso& before, const StoredQso& after)
{
    if (log.isFiltered() && !log.filterText().trimmed().isEmpty())
        return false;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& column : log.order().split(separators, Qt::SkipEmptyParts)) {
        const auto old = logValue(before, column);
        const auto now = logValue(after, column);
        if (old && now && old->compare(*now, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

}  // namespace

void QsoModification::showSaved(const StoredQso& before, const StoredQso& after)
{
    if (m_session.log.isOpen()) {
        if (keepsItsPlace(m_session.log, before, after))
            m_session.log.reloadRow(after.id);
        else
            m_session.log.refresh();
    }
    for (db::TableDataset* dataset : {&m_session.bandDataset, &m_session.modeDataset, &m_session.ruz}) {
        if (dataset->isOpen())
            dataset->refresh();
    }
}

}  // namespace ruz
