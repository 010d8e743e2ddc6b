#pragma once
// Whether a station was in Germany when it was worked: a DOK counts only then.
// The one rule behind the import's skip and the entry panel's and the
// modification window's question before saving.

#include <QString>

namespace ruz {

// The station's own call: the longest part between slashes (the first of
// equals), so that DL1AA/P, DL1AA/M, DL1AA/QRP and OE/DL1AA are DL1AA.
QString homeCall(const QString& call);

// The ADIF DXCC entity of Germany.
inline constexpr int germanyDxcc = 230;

// Why a station with this call (and this ADIF DXCC, empty when unknown) was
// worked outside Germany: "worked outside Germany: DXCC 206", "... : /MM"
// (maritime or aeronautical mobile), "... : prefix OE" (a prefix before a
// slash that is none of Germany's DA to DR). Empty when nothing says so.
QString workedOutsideGermany(const QString& call, const QString& dxcc = {});

// The question the windows ask before they save a QSO with such a call
// (Yes saves it all the same); empty when there is nothing to ask.
QString outsideGermanyQuestion(const QString& call);

}  // namespace ruz
