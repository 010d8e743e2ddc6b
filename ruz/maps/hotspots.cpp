/*
 * Reads the shipped list of rectangles at the first request, groups them by district letter and
 * answers later requests from that table.
 */
#include "maps/hotspots.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace ruz::maps {

QString mapResource(const QString& fileName)
{
    return QStringLiteral(":/maps/") + fileName;
}

QList<HotSpot> hotSpotsOf(QChar district)
{
    // district;ruz;left;top;width;height, read once.
    static const QHash<QChar, QList<HotSpot>> all = [] {
        QHash<QChar, QList<HotSpot>> spots;
        QFile file(mapResource(QStringLiteral("hotspots.csv")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return spots;
        QTextStream in(&file);
        in.readLine();
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char(';'));
            // A line counts when it has six fields and a one-character district:
            // "M;M01;10;20;30;12" gives a rectangle 30 wide and 12 high at (10, 20).
            if (fields.size() != 6 || fields[0].size() != 1)
                continue;
            spots[fields[0].at(0)].append(
                {fields[1], QRect(fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt())});
        }
        return spots;
    }();
    return all.value(district.toUpper());
}

}  // namespace ruz::maps
