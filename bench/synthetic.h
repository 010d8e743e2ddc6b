#pragma once
// What ruzbench and ruzbench-generate agree on about the synthetic logbooks.

#include <QtGlobal>

namespace ruzbench {

// The seed of the random QSOs when none is given: the same logbook every run.
inline constexpr quint32 defaultSeed = 1;

}  // namespace ruzbench
