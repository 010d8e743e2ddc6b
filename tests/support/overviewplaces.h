#pragma once
// Each DOK's place on the overview at its design size, as the map generator
// wrote it into placement.txt ("overview A01 123.4 456.7").

#include <QFile>
#include <QHash>
#include <QPointF>
#include <QRegularExpression>
#include <QString>

inline QHash<QString, QPointF> overviewPlaces()
{
    QHash<QString, QPointF> places;
    QFile file(RUZ_SOURCE_DIR "/resources/pictures/maps/placement.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return places;
    static const QRegularExpression line(QStringLiteral("^overview ([A-Y]\\d\\d) ([\\d.]+) ([\\d.]+)$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readLine()).trimmed());
        if (match.hasMatch())
            places.insert(match.captured(1), QPointF(match.captured(2).toDouble(), match.captured(3).toDouble()));
    }
    return places;
}
