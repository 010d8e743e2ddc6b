#pragma once
// The three printed forms of an award application, drawn as vectors (crisp
// at any resolution). Each is drawn with its top-left corner at x, y of the
// band it stands in; the fields printed over them are placed by the printout.

namespace ruz::report {

class Canvas;

// The head of the award office's application form, 176.2 x 97.9 mm.
inline constexpr double formHeadWidth = 176.2;
inline constexpr double formHeadHeight = 97.9;
void drawFormHead(Canvas& canvas, double x, double y);

// Where the printout writes on the head, in mm of the band the head stands in
// at its usual place (8.5, -2.1). Each field has a line of its own, from its
// left edge to the line's end; the labels stand left of the fields, apart.
namespace head {
inline constexpr double frameLeft = 8.5;
inline constexpr double frameRight = frameLeft + formHeadWidth;
inline constexpr double divider = 112.0;  // between what is applied for and where the award goes
// Left block: the award, the kind, the award manager's address.
inline constexpr double leftFieldsLeft = 12.0;
inline constexpr double leftLinesEnd = 109.0;
inline constexpr double awardTop = 27.0;
inline constexpr double kindLeft = 67.7;
inline constexpr double kindTop = 40.2;
inline constexpr double managerTops[] = {61.5, 67.5, 73.5};
// Right block: where the award is to be sent.
inline constexpr double fieldsLeft = 128.1;
inline constexpr double linesEnd = 183.0;
inline constexpr double nameTop = 22.0;
inline constexpr double callTop = 30.0;
inline constexpr double addressTops[] = {38.5, 45.9};
inline constexpr double cityTop = 53.3;
inline constexpr double countryTop = 60.7;
// The date, on the fee line.
inline constexpr double dateLeft = 155.6;
inline constexpr double dateTop = 80.7;
}  // namespace head

// The cover form, "Application for DLD Award", 187.6 x 255.3 mm.
inline constexpr double coverFormWidth = 187.6;
inline constexpr double coverFormHeight = 255.3;
void drawCoverForm(Canvas& canvas, double x, double y);

// The lines of the cover the printout writes on (mm in the title band).
namespace cover {
inline constexpr double awardsEnd = 140.0;  // the line of the awards applied for
inline constexpr double scoreLeft = 156.6;
inline constexpr double scoreEnd = 185.0;
inline constexpr double awardsTop = 113.2;
}  // namespace cover

// The column strip over the QSO list, as wide as the form head, so that
// running numbers of four digits and calls of 13 characters fit their
// columns at a legible size.
inline constexpr double columnStripLeft = head::frameLeft;
inline constexpr double columnStripWidth = formHeadWidth;
inline constexpr double columnStripRight = columnStripLeft + columnStripWidth;
inline constexpr double columnStripHeight = 5.6;
void drawColumnStrip(Canvas& canvas, double x, double y);

// The column edges of the QSO list, shared by the strip and the detail rows
// (mm from the band's left edge): NO. | CALL | RUZ | DATE | MODE | BAND | REMARKS.
inline constexpr double qsoColumnRules[] = {19.5, 50.5, 63.5, 81.5, 95.5, 108.5};

}  // namespace ruz::report
