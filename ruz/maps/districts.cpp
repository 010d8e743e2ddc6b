/*
 * Holds the fixed data of the district maps in two lists, one for the district windows and one for
 * the click areas of the overview. Both are built on the first call and then shared, so references
 * and pointers into them stay good until the program ends. A letter leads through districtOf to a
 * District, which derives its table filter, picture file and window name from its own fields. An
 * overview area carries the letter that joins it to its district.
 */
#include "maps/districts.h"

namespace ruz::maps {

// District M gives "ruz>'M' and ruz<'N' and spec=null". Both comparisons are strict, so the bare
// letter M is left out while M01 is in. A has no lower bound, so whatever sorts before 'B' passes
// its range.
QString District::ruzFilter() const
{
    if (letter == QLatin1Char('A'))
        return QStringLiteral("ruz<'%1' and spec=null").arg(upperBound);
    return QStringLiteral("ruz>'%1' and ruz<'%2' and spec=null").arg(letter, upperBound);
}

QString District::pictureName() const
{
    return QStringLiteral("district-%1.jpg").arg(letter.toLower());
}

QString District::windowName() const
{
    return QStringLiteral("districtWindow") + letter;
}

const QList<District>& districts()
{
    // The window sizes are outer sizes: DistrictWindow takes 8 by 34 off for the frame, so A's 435
    // by 504 leaves a client area of 427 by 470.
    static const QList<District> all = {
        {'A', "RUZ A: Baden", "Baden", {435, 504}, {320, 391}, 'B'},
        {'B', "RUZ B: Franken", "Franken", {496, 445}, {375, 336}, 'C'},
        {'C', "RUZ C: Oberbayern", "Oberbayern", {432, 389}, {312, 278}, 'D'},
        {'D', "RUZ D: Berlin", "Berlin", {414, 324}, {277, 202}, 'E'},
        {'E', "RUZ E: Hamburg", "Hamburg", {401, 359}, {278, 243}, 'F'},
        {'F', "RUZ F: Hessen", "Hessen", {440, 516}, {320, 401}, 'G'},
        {'G', "RUZ G: Koln - Aachen", "Köln-Aachen", {421, 325}, {258, 179}, 'H'},
        {'H', "RUZ H: Niedersachsen", "Niedersachsen", {444, 446}, {326, 337}, 'I'},
        {'I', "RUZ I: Nordsee", "Nordsee", {501, 454}, {383, 339}, 'K'},
        {'K', "RUZ K: Rheinland - Pfalz", "Rheinland-Pfalz", {435, 457}, {309, 348}, 'L'},
        {'L', "RUZ L: Ruhrgebiet", "Ruhrgebiet", {402, 319}, {250, 202}, 'M'},
        {'M', "RUZ M: Schleswig - Holstein", "Schleswig-Holstein", {439, 359}, {324, 250}, 'N'},
        {'N', "RUZ N: Westfalen Nord", "Westfalen-Nord", {469, 361}, {337, 249}, 'O'},
        {'O', "RUZ O: Westfalen Sud", "Westfalen-Süd", {406, 358}, {282, 244}, 'P'},
        {'P', "RUZ P: Wurttemberg", "Württemberg", {458, 478}, {322, 368}, 'Q'},
        {'Q', "RUZ Q: Saarland", "Saar", {399, 323}, {219, 185}, 'R'},
        {'R', "RUZ R: Nordrhein", "Nordrhein", {419, 328}, {223, 165}, 'S'},
        {'S', "RUZ S: Sachsen", "Sachsen", {490, 413}, {358, 291}, 'T'},
        {'T', "RUZ T: Schwaben", "Schwaben", {393, 455}, {252, 332}, 'U'},
        {'U', "RUZ U: Bayern Ost", "Bayern-Ost", {487, 473}, {356, 347}, 'V'},
        {'V', "RUZ V: Mecklenburg - Vorpommern", "Mecklenburg-Vorpommern", {529, 442}, {408, 318}, 'W'},
        {'W', "RUZ W: Sachsen - Anhalt", "Sachsen-Anhalt", {445, 499}, {307, 389}, 'X'},
        {'X', "RUZ X: Thuringen", "Thüringen", {451, 394}, {320, 270}, 'Y'},
        {'Y', "RUZ Y: Brandenburg", "Brandenburg", {502, 481}, {371, 354}, 'Z'},
    };
    return all;
}

// The search compares upper-case letters, so 'm' finds M. The pointer leads into the static list,
// so callers must not delete it.
const District* districtOf(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (const District& district : districts())
        if (district.letter == upper)
            return &district;
    return nullptr;
}

const QList<OverviewArea>& overviewAreas()
{
    // Neighbouring rectangles can share pixels, which makes the order matter: areaR ends at y 288
    // and areaG begins there, so G, being later, lies on top in that row. Imaw and imaA break the
    // naming pattern, so take the letter from the last field and not from the name.
    static const QList<OverviewArea> all = {
        {"areaM", {168, 32, 73, 57}, " Schleswig - Holstein ", 'M'},
        {"areaD", {32, 16, 81, 57}, " Berlin ", 'D'},
        {"areaR", {40, 256, 41, 33}, " Nordrhein ", 'R'},
        {"areaL", {40, 232, 33, 25}, " Ruhrgebiet ", 'L'},
        {"areaN", {80, 208, 105, 41}, " Westfalen Nord ", 'N'},
        {"areaY", {336, 136, 97, 89}, " Brandenburg ", 'Y'},
        {"Imaw", {272, 168, 49, 97}, " Sachsen - Anhalt ", 'W'},
        {"areaH", {192, 168, 65, 73}, " Nieder - Sachsen ", 'H'},
        {"areaV", {296, 72, 89, 57}, " Mecklemburg - Vorpommern ", 'V'},
        {"areaI", {96, 120, 81, 57}, " Nordsee ", 'I'},
        {"areaX", {232, 264, 73, 73}, " Thuringen ", 'X'},
        {"areaF", {152, 272, 65, 73}, " Hessen ", 'F'},
        {"areaO", {104, 248, 49, 41}, " Westfalen Sud ", 'O'},
        {"areaG", {40, 288, 57, 33}, " Koln - Aachen", 'G'},
        {"areaB", {224, 344, 73, 73}, " Franken ", 'B'},
        {"areaU", {304, 376, 81, 89}, " Bayern Ost ", 'U'},
        {"areaC", {288, 464, 73, 73}, " Oberbayern ", 'C'},
        {"areaP", {176, 424, 57, 81}, " Wurttemberg ", 'P'},
        {"areaT", {240, 432, 33, 105}, " Schwaben ", 'T'},
        {"areaS", {336, 256, 97, 65}, " Sachsen ", 'S'},
        {"imaA", {104, 432, 49, 97}, " Baden ", 'A'},
        {"areaQ", {56, 384, 41, 33}, "Saarland ", 'Q'},
        {"areaK", {64, 320, 81, 65}, " Rheinland - Pfalz ", 'K'},
        {"areaE", {192, 88, 65, 57}, " Hamburg ", 'E'},
    };
    return all;
}

}  // namespace ruz::maps
