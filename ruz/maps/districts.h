#pragma once
// The 24 DLD districts as the maps show them: one description per district
// window, and the overview's click areas. The map generator (tools/drawmaps)
// draws the pictures at these sizes.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace ruz::maps {

struct District {
    QChar letter;  // 'A' … 'Y' without 'J'
    QString caption;  // design caption, "RUZ M: Schleswig - Holstein"
    QString name;  // the name the pictures write, "Schleswig-Holstein"
    QSize windowSize;  // outer size at 96 dpi
    QSize pictureSize;  // the district picture
    QChar upperBound;  // the letter after the district; A also has no lower bound

    // The filter that keeps the district's regular DOKs in the RUZ table.
    QString ruzFilter() const;
    // The picture's file name among the map pictures, "district-m.jpg".
    QString pictureName() const;
    // The district window's object name, "districtWindowM".
    QString windowName() const;
};

// In alphabetical order of the letters.
const QList<District>& districts();
// nullptr for a letter that is no district (J, Z, …); any letter case.
const District* districtOf(QChar letter);

// One click area of the overview map, in the order the areas lie on top of
// each other (the later one on top).
struct OverviewArea {
    QString objectName;  // "areaM"
    QRect rect;  // client coordinates at the design size
    QString hint;  // " Schleswig - Holstein "
    QChar district;
};
const QList<OverviewArea>& overviewAreas();

// The overview's design client size.
inline constexpr QSize overviewSize{481, 555};

}  // namespace ruz::maps
