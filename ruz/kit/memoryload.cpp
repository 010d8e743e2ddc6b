/*
 * Works out the memory load from two lines of /proc/meminfo; the result is 0 when the file cannot
 * be opened or gives no total.
 */
#include "memoryload.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace ruz::ui {

int memoryLoadPercent()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    qint64 available = 0;
    const QRegularExpression line(QStringLiteral("^(MemTotal|MemAvailable):\\s+(\\d+)"),
                                  QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(QString::fromLatin1(meminfo.readAll()));
    while (matches.hasNext()) {
        const auto match = matches.next();
        (match.captured(1) == QLatin1String("MemTotal") ? total : available) = match.captured(2).toLongLong();
    }
    // With a total of 16000000 and 4000000 available this gives 75; the fraction is cut off, not
    // rounded.
    return total > 0 ? int((total - available) * 100 / total) : 0;
}

}  // namespace ruz::ui
