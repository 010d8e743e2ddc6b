#pragma once
// The confirmed DOKs over time on a band or in a mode: how many DOKs of the
// RUZ list were confirmed there by each QSO date, a DOK counting from the
// date of its earliest QSO there that confirms it (derivedrule.h says which
// letters do), and the dates on which the award classes were reached. The
// progress chart draws it. Read only.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ruz {

namespace db {
class Database;
}

struct ProgressPoint {
    QDate date;
    int doks = 0;  // DOKs confirmed by the end of date
};

struct ClassReached {
    int awardClass = 0;  // 100, 200, ...
    QDate date;
};

struct ProgressSeries {
    QString bandOrMode;  // as LOG keeps it: a band text ("3.5") or a mode ("RTTY")
    QString caption;  // "3.5 MHz", "TTY"
    bool band = true;
    QList<ProgressPoint> points;  // one per date on which the count rose, in date order
    QList<ClassReached> classes;  // the award classes reached, the smallest first
    int undatedDoks = 0;  // confirmed there only by QSOs whose date cannot be read: not drawn
    QDate lastConfirmed;  // the latest QSO there that confirms a DOK, first or not: the standing holds to it

    int doks() const { return points.isEmpty() ? 0 : points.last().doks; }
    // The DOKs confirmed by the end of date.
    int doksOn(const QDate& date) const;
};

// bandOrMode: a band text ("14", "3.5") or a mode ("CW", any letter case);
// nullopt when it is neither.
std::optional<ProgressSeries> dokProgress(db::Database& database, const QString& bandOrMode);

// One series for each of bandsOrModes that is a band or a mode, in the order given.
QList<ProgressSeries> dokProgress(db::Database& database, const QStringList& bandsOrModes);

}  // namespace ruz
