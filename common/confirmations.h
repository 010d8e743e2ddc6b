#pragma once
// Where a QSO's confirmation came from (a paper card, the DCL, LoTW, eQSL with
// "authenticity guaranteed", by hand) and which of them the user counts.

#include <QString>
#include <optional>

namespace ruz::adif {
struct Record;
}

namespace ruz {

// Flags, as LOG keeps them (a small integer) and the setting names them.
enum ConfirmationSource : int {
    paperQsl = 1,  // QSL_RCVD
    dclQsl = 2,  // DCL_QSL_RCVD, APP_DCL_STATUS
    lotwQsl = 4,  // LOTW_QSL_RCVD
    eqslAgQsl = 8,  // EQSL_QSL_RCVD with EQSL_AG=Y
    byHand = 16,  // typed or changed in a window: the letter stands
    // Confirmed before sources were kept (version 7), sources learnt since: the letter stands.
    keptLetter = 32,
};
using ConfirmationSources = int;

// What counts unless the user chose otherwise: paper cards and the DCL.
inline constexpr ConfirmationSources defaultCountedConfirmations = paperQsl | dclQsl;

// The confirmations an ADIF record carries: Y or V in QSL_RCVD, DCL_QSL_RCVD,
// LOTW_QSL_RCVD, EQSL_QSL_RCVD (with EQSL_AG=Y), and the DCL's status letters
// c, i, m, n and o in APP_DCL_STATUS (x is unconfirmed, w a card waiting for
// its check).
ConfirmationSources confirmationsOfRecord(const adif::Record& record);

// What a stored QSO's sources (LOG.confby) become when a record brings more:
// a QSO confirmed before sources were kept keeps its letter.
ConfirmationSources mergedSources(ConfirmationSources stored, const QString& storedLetter, ConfirmationSources more);

// The letter a stored QSO takes when the confirmations that count are
// counted: "C" when one of its sources counts, else "*". Nullopt when its
// letter stands: sources not known, set by hand, kept from before, or "A".
std::optional<QString> decidedLetter(const QString& letter, ConfirmationSources sources, ConfirmationSources counted);

// "qsl,dcl,lotw,eqsl-ag" as the setting and ruzdb's --confirmed-by write them;
// nullopt for a text naming something else or nothing.
std::optional<ConfirmationSources> confirmationSourcesOf(const QString& text);
QString confirmationSourcesText(ConfirmationSources sources);

}  // namespace ruz
