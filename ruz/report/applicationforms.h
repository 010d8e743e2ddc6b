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

// The cover form, "Application for DLD Award", 187.6 x 255.3 mm.
inline constexpr double coverFormWidth = 187.6;
inline constexpr double coverFormHeight = 255.3;
void drawCoverForm(Canvas& canvas, double x, double y);

// The column strip over the QSO list, 163.8 x 5.6 mm.
inline constexpr double columnStripWidth = 163.8;
inline constexpr double columnStripHeight = 5.6;
void drawColumnStrip(Canvas& canvas, double x, double y);

// The column edges of the QSO list, shared by the strip and the detail rows
// (mm from the band's left edge): NO. | CALL | RUZ | DATE | MODE | BAND | REMARKS.
inline constexpr double qsoColumnRules[] = {25.7, 47.1, 58.7, 76.2, 90.8, 105.8};

}  // namespace ruz::report
