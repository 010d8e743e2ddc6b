#pragma once
// GeoJSON as the picture generators read it.

#include <QJsonArray>
#include <QPolygonF>

// One ring of a polygon: [[lon, lat], …] as points (x = longitude, y = latitude).
inline QPolygonF ring(const QJsonArray& coordinates)
{
    QPolygonF polygon;
    for (const QJsonValue& point : coordinates) {
        const QJsonArray pair = point.toArray();
        polygon << QPointF(pair[0].toDouble(), pair[1].toDouble());
    }
    return polygon;
}
