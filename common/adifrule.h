#pragma once
// What an ADIF record must hold to become a QSO of the logbook: the one rule
// the import applies and the export puts every record it writes to, and the
// records grouped by why they were skipped or changed, for both reports.

#include "adif.h"
#include "confirmations.h"
#include "qsostore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QDate>
#include <optional>
#include <variant>

namespace ruz {

namespace db {
class Database;
}

struct ImportOptions {
    // Also records without a confirmation (no QSL card, nothing from the
    // award office's online log); they become QSOs with status "*".
    bool everyRecord = false;
    // DOKs the RUZ list lacks are added to it (named by the QTH of their first
    // QSO, special unless of the district form) and their QSOs imported; the
    // report lists them. Without it the report lists the DOKs it would add.
    bool addUnknownDoks = false;
    // Which confirmations make a QSO confirmed (confirmations.h).
    ConfirmationSources countedConfirmations = defaultCountedConfirmations;
};

// Records skipped or changed for one reason: the reason, how many, and the
// first few of them.
struct RecordGroup {
    QString reason;
    qint64 count = 0;
    QStringList examples;  // "line 40: mode FT8 is none of ours"
};

namespace adifrule {

// Counts a record under why; line 0 leaves the line out of the example.
void addToGroup(QList<RecordGroup>& groups, const QString& why, int line, const QString& detail);
qint64 countOf(const QList<RecordGroup>& groups);
// The groups as report lines: the reason and its count, then the examples
// and how many more there are.
void appendGroups(QStringList& lines, const QList<RecordGroup>& groups);
// A group's reason (one of the English keys) in the reader's language.
QString shownReason(const QString& reason);

// The ADIF band ("20m") of one of our band texts ("14"); empty for none.
QByteArray adifBandOf(const QByteArray& band);

namespace reason {
extern const QString unknownDok;
extern const QString unreadable;
extern const QString unconfirmed;
extern const QString outsideGermany;
}

// Why a record is not imported: the reason it is counted under, and what
// exactly is wrong with it.
struct Refusal {
    QString reason;
    QString detail;
    // A record refused only for want of a confirmation that counts: the QSO
    // it stands for, so that the import can tell whether it matches one.
    std::optional<QsoInput> unconfirmed = std::nullopt;
};

// A record that becomes a QSO: the QSO, its status letter, and what had to
// be changed to store it.
struct Accepted {
    struct Change {
        QString reason;
        QString detail;
    };
    QsoInput qso;
    QString status;
    QList<Change> changes;  // empty when the QSO is as the file has it
    QString dokInFile;  // the DOK as the file writes it, when it was mended (ruzlist.h's mendedDok)
    ConfirmationSources sources = 0;  // every confirmation the record carries, counted or not
};

// The logbook's side of the rule, read once per import or export.
struct RecordRule {
    RecordRule(db::Database& database, const ImportOptions& options);
    QHash<QString, QString> ruzList;  // where the logbook keeps a DOK's text, by its upper case
    ImportOptions options;
    // Read once: asking the clock for each of a million records costs more than the rest of the rule.
    QDate today;
};

// The text of a column, cut to what the column holds (counted as the
// database counts: in characters beyond the BMP too).
QString cutToFit(const QString& text, int length);

// The steps of qsoOfRecord that look at one field, in the order it takes
// them: the export puts what it writes through those its values can fail.
// The DOK of the RUZ list a DARC_DOK (trimmed) stands for, mended where
// mistyped (mended set then); the end of ruzList, and why, when none.
QHash<QString, QString>::const_iterator listedDok(const QString& dok, const RecordRule& rule, Refusal& refusal,
                                                  bool* mended = nullptr);
std::optional<Refusal> dokRefusal(const QString& dok, const RecordRule& rule);
std::optional<Refusal> modeRefusal(const QString& mode, const QString& submode);
// The call as the rule compares it: upper case, without blanks.
QString callOfRecord(const QString& call);
std::optional<Refusal> callRefusal(const QString& call, const QString& dxcc);  // empty, or worked abroad
std::optional<Refusal> dateRefusal(const QString& date, const QDate& today);  // QSO_DATE, trimmed
std::optional<Refusal> callTextRefusal(const QString& call);  // what LOG's call column would refuse
// A call of printable ASCII without '/' that fits the column: no step can refuse it.
bool plainCall(QByteArrayView call);

// The QSO a record stands for, or why it stands for none.
std::variant<Refusal, Accepted> qsoOfRecord(const adif::Record& record, const RecordRule& rule);

}  // namespace adifrule

}  // namespace ruz
