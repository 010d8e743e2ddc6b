#pragma once
// The hot-spots of the district pictures: one rectangle per DOK number drawn
// on its district's picture, as tools/drawmaps wrote them (hotspots.csv).

#include <QList>
#include <QRect>
#include <QString>

namespace ruz::maps {

struct HotSpot {
    QString dok;  // as the list writes it, "M01"
    QRect rect;  // picture coordinates
};

// The hot-spots of one district, in DOK order; empty when the list is missing.
QList<HotSpot> hotSpotsOf(QChar district);

// The shipped map pictures and list, under ":/maps/".
QString mapResource(const QString& fileName);

}  // namespace ruz::maps
