/*
 * Draws the fixed parts of the three printed forms: frames, rules, shading, marks and translated
 * labels. Each form is written in the millimetre coordinates of its usual place and shifted as a
 * whole by the difference to the x, y it is given. The printout later sets its fields over these
 * lines, so both sides share the positions in the head and cover namespaces and in qsoColumnRules.
 * Where a plain number stands here instead, the matching number in the printout has to be changed
 * along with it.
 */
#include "applicationforms.h"

#include "report.h"

#include <QCoreApplication>

namespace ruz::report {

namespace {

const QColor shade(235, 235, 235);

// Our own mark: a mast with its radials in a ring. No organisation's sign.
void drawMark(Canvas& canvas, double centreX, double centreY, double radius)
{
    canvas.circle(centreX, centreY, radius, 0.35);
    const double r = radius;
    // y grows downwards, so minus is up. All lengths are fractions of the radius and stay inside
    // the ring: with radius 5 the mast runs from 3.5 above the centre to 3 below it, and the feet
    // of the slanted lines lie about 4.1 from the centre. The line widths do not scale.
    canvas.line(centreX, centreY - 0.7 * r, centreX, centreY + 0.6 * r, 0.4);
    canvas.line(centreX, centreY - 0.2 * r, centreX - 0.55 * r, centreY + 0.6 * r, 0.3);
    canvas.line(centreX, centreY - 0.2 * r, centreX + 0.55 * r, centreY + 0.6 * r, 0.3);
    canvas.circle(centreX, centreY - 0.7 * r, 0.12 * r, 0.3);
}

// A label with a line to write on, from lineFrom to lineTo, under text set at y.
void writingLine(Canvas& canvas, double labelX, double y, const QString& label, double lineFrom, double lineTo,
                 double textHeight = 4.2, double labelPoints = 9)
{
    // A label smaller than 9 points is lowered by 0.25 mm for each point, so that it sits closer
    // to the writing line: 7 points give 0.5 mm. An empty label draws the line alone, as for the
    // second address line.
    if (!label.isEmpty())
        canvas.text(labelX, y + (9 - labelPoints) * 0.25, label, reportFont(labelPoints));
    // The line lies textHeight below the top of the text: the name at 22.0 gets its line at 26.2.
    // Fields printed in larger type need a greater height.
    canvas.line(lineFrom, y + textHeight, lineTo, y + textHeight, 0.15);
}

// A box to tick, with its words.
void tickBox(Canvas& canvas, double x, double y, const QString& words)
{
    // The box is 3 mm wide and starts 0.6 mm below the top of the words, which begin 2 mm to its
    // right.
    canvas.rect(x, y + 0.6, 3, 3, 0.2);
    canvas.text(x + 5, y, words, reportFont(9));
}

}  // namespace

// The forms are drawn in the coordinates of the band they stand in when they
// are at their usual place; dx, dy move them when they are put elsewhere.

void drawFormHead(Canvas& canvas, double x, double y)
{
    // At the usual place, x = 8.5 and y = -2.1, both shifts are 0. The printout sets its fields at
    // the unshifted head positions, so moving the form alone would part the lines from their
    // texts.
    const double dx = x - 8.5, dy = y + 2.1;
    const auto X = [dx](double v) { return v + dx; };
    const auto Y = [dy](double v) { return v + dy; };

    // The right edge is 8.5 + 176.2 = 184.7 and the bottom -2.1 + 97.9 = 95.8. The rules below use
    // 184.7 as a plain number, so a new formHeadWidth means changing them as well.
    canvas.rect(X(8.5), Y(-2.1), formHeadWidth, formHeadHeight, 0.4);
    // Title line with a mark at each end.
    canvas.fill(X(8.5), Y(-2.1), formHeadWidth, 13, shade);
    canvas.line(X(8.5), Y(10.9), X(184.7), Y(10.9), 0.3);
    // Each mark stands 8.5 mm in from its side of the frame, and 4.4 is the middle of the title
    // strip, which runs from -2.1 to 10.9.
    drawMark(canvas, X(17), Y(4.4), 5);
    drawMark(canvas, X(176.2), Y(4.4), 5);
    canvas.centredText(X(25), Y(-1.1), 143, 11,
                       QCoreApplication::translate("ruz::ApplicationForms", "Award Application"), reportFont(18, true));

    // Left block: what is applied for, and where it goes.
    canvas.text(X(12), Y(14), QCoreApplication::translate("ruz::ApplicationForms", "Award application of"),
                reportFont(9));
    canvas.text(X(12), Y(19), QCoreApplication::translate("ruz::ApplicationForms", "DLD award"), reportFont(14, true));
    // The line starts at 66, a little before the field at kindLeft (67.7), and ends 1 mm after
    // leftLinesEnd. It stops at 110, short of the divider at 112.
    writingLine(canvas, X(12), Y(head::kindTop),
                QCoreApplication::translate("ruz::ApplicationForms", "New application – endorsements:"), X(66),
                X(head::leftLinesEnd + 1));
    // The printout sets no field on this line; it is left for writing by hand.
    writingLine(canvas, X(12), Y(48),
                QCoreApplication::translate("ruz::ApplicationForms", "Previously issued award No.:"), X(60),
                X(head::leftLinesEnd + 1));
    canvas.text(X(12), Y(56), QCoreApplication::translate("ruz::ApplicationForms", "Send to the award manager:"),
                reportFont(9, true));
    // The printout takes its address lines from the same array, so the number of rules and of
    // printed lines stays equal. The last rule, at 77.7, only just clears the one at 78.5 that
    // closes the block.
    for (const double line : head::managerTops)
        canvas.line(X(12), Y(line + 4.2), X(head::leftLinesEnd + 1), Y(line + 4.2), 0.15);

    // Right block: where the award is to be sent. The labels stand in a
    // column of their own, clear of the fields printed over the lines.
    canvas.line(X(head::divider), Y(10.9), X(head::divider), Y(78.5), 0.3);
    canvas.text(X(head::divider + 2), Y(14),
                QCoreApplication::translate("ruz::ApplicationForms", "Please send the award to:"), reportFont(9, true));
    // Labels start at 113.5 and lines at 127.5, which leaves 14 mm for a label; hence the 7 points
    // used in this block. The fields begin 0.6 mm inside their lines.
    const double labelLeft = head::divider + 1.5, lineFrom = head::fieldsLeft - 0.6;
    writingLine(canvas, X(labelLeft), Y(head::nameTop), QCoreApplication::translate("ruz::ApplicationForms", "Name"),
                X(lineFrom), X(head::linesEnd), 4.2, 7);
    // The callsign is printed in 12 points where the other fields have 10, so its line lies
    // deeper, at 30.0 + 5.3 = 35.3.
    writingLine(canvas, X(labelLeft), Y(head::callTop), QCoreApplication::translate("ruz::ApplicationForms", "Call"),
                X(lineFrom), X(head::linesEnd), 5.3, 7);
    writingLine(canvas, X(labelLeft), Y(head::addressTops[0]),
                QCoreApplication::translate("ruz::ApplicationForms", "Address"), X(lineFrom), X(head::linesEnd), 4.2,
                7);
    writingLine(canvas, X(labelLeft), Y(head::addressTops[1]), QString(), X(lineFrom), X(head::linesEnd));
    writingLine(canvas, X(labelLeft), Y(head::cityTop),
                QCoreApplication::translate("ruz::ApplicationForms", "ZIP, city"), X(lineFrom), X(head::linesEnd), 4.2,
                7);
    writingLine(canvas, X(labelLeft), Y(head::countryTop),
                QCoreApplication::translate("ruz::ApplicationForms", "Country"), X(lineFrom), X(head::linesEnd), 4.2,
                7);

    // Fee and date; the award office's check of the QSL cards.
    canvas.line(X(8.5), Y(78.5), X(184.7), Y(78.5), 0.3);
    writingLine(canvas, X(12), Y(80.7), QCoreApplication::translate("ruz::ApplicationForms", "Fee enclosed:"), X(34),
                X(80));
    // The date is printed by the program, while the fee beside it stays open for handwriting. Both
    // use the top 80.7, so their lines meet at the same height, 84.9.
    writingLine(canvas, X(145), Y(head::dateTop), QCoreApplication::translate("ruz::ApplicationForms", "Date"),
                X(head::dateLeft - 1.1), X(head::linesEnd));
    canvas.line(X(8.5), Y(87.5), X(184.7), Y(87.5), 0.2);
    writingLine(canvas, X(12), Y(89.6), QCoreApplication::translate("ruz::ApplicationForms", "QSL cards checked by:"),
                X(48), X(110));
    writingLine(canvas, X(118), Y(89.6), QCoreApplication::translate("ruz::ApplicationForms", "Signature:"), X(136),
                X(183));
}

void drawCoverForm(Canvas& canvas, double x, double y)
{
    // The usual place is x = 0.3 and y = 1.3, where both shifts are 0. As with the head, the
    // printed fields do not follow a shift.
    const double dx = x - 0.3, dy = y - 1.3;
    const auto X = [dx](double v) { return v + dx; };
    const auto Y = [dy](double v) { return v + dy; };

    canvas.rect(X(0.3), Y(1.3), coverFormWidth, coverFormHeight, 0.5);
    // Both marks stand 13.7 mm in from the frame, whose right edge is 0.3 + 187.6 = 187.9.
    drawMark(canvas, X(14), Y(16), 7);
    drawMark(canvas, X(174.2), Y(16), 7);
    canvas.centredText(X(24), Y(7), 140, 12,
                       QCoreApplication::translate("ruz::ApplicationForms", "Application for DLD Award"),
                       reportFont(20, true));
    canvas.line(X(0.3), Y(27), X(187.9), Y(27), 0.3);

    // The applicant's address, at the upper left.
    canvas.text(X(14), Y(35), QCoreApplication::translate("ruz::ApplicationForms", "Applicant's name and address"),
                reportFont(8));
    // The box spans 14 to 102 across and 40 to 86 down. The printout keeps its address lines
    // between 16.9 and 100 and starts them at heights from 44.5 to 79.1, so a smaller box would
    // cut through them.
    canvas.rect(X(14), Y(40), 88, 46, 0.3);

    // Date of application and the applicant's callsign, at the upper right.
    writingLine(canvas, X(112), Y(45.0), QCoreApplication::translate("ruz::ApplicationForms", "Date of application"),
                X(150), X(185), 5.3);
    canvas.text(X(112), Y(59), QCoreApplication::translate("ruz::ApplicationForms", "Applicant's callsign"),
                reportFont(8));
    // The printout sets the callsign in 18 points with its top at 68.3, inside this box of 64.5 to
    // 76.5.
    canvas.rect(X(110), Y(64.5), 75, 12, 0.4);

    // The awards applied for, and the score.
    canvas.text(X(16.9), Y(113.2), QCoreApplication::translate("ruz::ApplicationForms", "Awards applied for:"),
                reportFont(10, true));
    // The rule lies 4.4 mm below cover::awardsTop (113.2), at which the printout sets the awards
    // and the score. It is a plain number, so it does not follow when awardsTop changes.
    canvas.line(X(85), Y(117.6), X(cover::awardsEnd), Y(117.6), 0.15);
    canvas.text(X(143), Y(113.2), QCoreApplication::translate("ruz::ApplicationForms", "Score:"), reportFont(10, true));
    canvas.line(X(cover::scoreLeft - 0.6), Y(117.6), X(cover::scoreEnd), Y(117.6), 0.15);

    // The table of awards: Band, the ten classes, the three counts.
    const double edges[] = {12, 34.5, 41.6, 48.8, 56.0, 63.6, 70.6, 77.4, 84.9, 92.0, 99.8, 108, 138, 159, 185};
    const double headTop = 121, headBottom = 135.5;
    // Six edges bound five rows. The printout's coverRowTops lie 1 mm below the upper edge of each
    // row, 136.5 under 135.5 for the first, so the two lists must change together.
    const double rowEdges[] = {135.5, 143.5, 151.7, 159.6, 167.8, 176.0};
    // The fifteen edges bound fourteen columns: 0 to 1 is the band, 1 to 11 the ten classes, 11 to
    // 14 the three counts. The shading goes down first so that the frame, rules and headings lie
    // on top of it.
    canvas.fill(X(edges[0]), Y(headTop), edges[14] - edges[0], headBottom - headTop, shade);
    canvas.rect(X(edges[0]), Y(headTop), edges[14] - edges[0], rowEdges[5] - headTop, 0.4);
    // The heavier rules at 34.5 and 108 set the classes apart from the band and the counts.
    // Comparing doubles with == is exact here, since edge is a copy of the very element it is
    // compared with.
    for (const double edge : edges)
        canvas.line(X(edge), Y(headTop), X(edge), Y(rowEdges[5]), edge == edges[1] || edge == edges[11] ? 0.35 : 0.2);
    for (const double edge : rowEdges)
        canvas.line(X(edges[0]), Y(edge), X(edges[14]), Y(edge), edge == rowEdges[0] ? 0.35 : 0.2);
    const QFont headFont = reportFont(7, true);
    canvas.centredText(X(edges[0]), Y(headTop), edges[1] - edges[0], headBottom - headTop,
                       QCoreApplication::translate("ruz::ApplicationForms", "Band"), headFont);
    // Class (i + 1) * 100 stands between edges 1 + i and 2 + i. The printout turns the class back
    // into the index: 300 gives 300 / 100 - 1 = 2, and its X at 50.3 falls in the column from 48.8
    // to 56.0.
    for (int i = 0; i < 10; ++i)
        canvas.centredText(X(edges[1 + i]), Y(headTop), edges[2 + i] - edges[1 + i], headBottom - headTop,
                           QString::number((i + 1) * 100), reportFont(6, true));
    // The printout writes the three counts at 112.4, 140.0 and 161.1, inside the columns that
    // begin at 108, 138 and 159.
    canvas.centredText(X(edges[11]), Y(headTop), edges[12] - edges[11], headBottom - headTop,
                       QCoreApplication::translate("ruz::ApplicationForms",
                                                   "DOKs confirmed previously (list enclosed)"),
                       headFont);
    canvas.centredText(X(edges[12]), Y(headTop), edges[13] - edges[12], headBottom - headTop,
                       QCoreApplication::translate("ruz::ApplicationForms", "Newly confirmed DOKs"), headFont);
    canvas.centredText(X(edges[13]), Y(headTop), edges[14] - edges[13], headBottom - headTop,
                       QCoreApplication::translate("ruz::ApplicationForms", "Total number of confirmed DOKs"),
                       headFont);

    // Fee and payment.
    canvas.rect(X(12), Y(186), 83, 32, 0.3);
    canvas.text(X(15), Y(188), QCoreApplication::translate("ruz::ApplicationForms", "Fee"), reportFont(10, true));
    tickBox(canvas, X(15), Y(195), QCoreApplication::translate("ruz::ApplicationForms", "enclosed in cash"));
    tickBox(canvas, X(15), Y(202), QCoreApplication::translate("ruz::ApplicationForms", "paid by bank transfer"));
    tickBox(canvas, X(15), Y(209), QCoreApplication::translate("ruz::ApplicationForms", "IRCs enclosed"));
    canvas.rect(X(102), Y(186), 83, 32, 0.3);
    canvas.text(X(105), Y(188), QCoreApplication::translate("ruz::ApplicationForms", "Payment"), reportFont(10, true));
    // The rules of this box lie at 200.2, 208.2 and 216.2, the last one 1.8 mm above the bottom
    // edge at 218. The third starts at 123 instead of 120 to leave room for its longer label.
    writingLine(canvas, X(105), Y(196), QCoreApplication::translate("ruz::ApplicationForms", "Amount:"), X(120),
                X(182));
    writingLine(canvas, X(105), Y(204), QCoreApplication::translate("ruz::ApplicationForms", "Paid on:"), X(120),
                X(182));
    writingLine(canvas, X(105), Y(212), QCoreApplication::translate("ruz::ApplicationForms", "Reference:"), X(123),
                X(182));

    // The applicant's signature and call.
    canvas.text(X(16.9), Y(224),
                QCoreApplication::translate("ruz::ApplicationForms",
                                            "I declare that all contacts were made as the rules of the award ask."),
                reportFont(8));
    canvas.line(X(16.9), Y(239), X(100), Y(239), 0.2);
    canvas.text(X(16.9), Y(240), QCoreApplication::translate("ruz::ApplicationForms", "Applicant's signature"),
                reportFont(8));
    canvas.text(X(150), Y(234.4), QCoreApplication::translate("ruz::ApplicationForms", "Call"), reportFont(9));
    // This rule is level with the signature's at 239. The printout sets the callsign over it,
    // starting at 161.9.
    canvas.line(X(160), Y(239), X(185), Y(239), 0.2);
    canvas.text(X(16.9), Y(249),
                QCoreApplication::translate("ruz::ApplicationForms", "Please enclose the list of QSOs."),
                reportFont(8));
}

void drawColumnStrip(Canvas& canvas, double x, double y)
{
    // With these shifts left equals x and top equals y. The shift is still needed for the inner
    // rules, which are given for the usual place.
    const double dx = x - columnStripLeft, dy = y - 3.2;
    const double left = columnStripLeft + dx, top = 3.2 + dy, right = left + columnStripWidth;
    canvas.fill(left, top, columnStripWidth, columnStripHeight, shade);
    canvas.rect(left, top, columnStripWidth, columnStripHeight, 0.3);
    // Eight edges bound seven columns. The QSO rows draw the same qsoColumnRules without a shift,
    // so the headings stand over their columns only when x is columnStripLeft.
    const double edges[] = {left,
                            qsoColumnRules[0] + dx,
                            qsoColumnRules[1] + dx,
                            qsoColumnRules[2] + dx,
                            qsoColumnRules[3] + dx,
                            qsoColumnRules[4] + dx,
                            qsoColumnRules[5] + dx,
                            right};
    // The macro only marks the texts for the translation tools and leaves them as they are; the
    // translation happens in the loop below, when the strip is drawn. The order must match the
    // columns of the QSO rows.
    const char* headings[] = {QT_TRANSLATE_NOOP("ruz::ApplicationForms", "NO."),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "CALL"),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "RUZ"),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "DATE"),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "MODE"),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "BAND"),
                              QT_TRANSLATE_NOOP("ruz::ApplicationForms", "REMARKS")};
    for (int i = 0; i < 7; ++i) {
        // The first column needs no rule at its left and the last none at its right, because the
        // frame already draws both.
        if (i > 0)
            canvas.line(edges[i], top, edges[i], top + columnStripHeight, 0.2);
        // A heading is centred between its own edge and the next: CALL lies between 19.5 and 50.5,
        // a width of 31 mm.
        canvas.centredText(edges[i], top, edges[i + 1] - edges[i], columnStripHeight,
                           QCoreApplication::translate("ruz::ApplicationForms", headings[i]), reportFont(8, true));
    }
}

}  // namespace ruz::report
