#pragma once
// A small banded report: bands laid out in millimetres on A4 with 10 mm
// margins (page header, its child band, a title band, one detail band per
// row, a page footer), drawn with QPainter onto any paged device — a
// QPdfWriter for a PDF, a QPrinter for paper and the print preview.
//
// Which header bands print on a page is decided by a rule that is given the
// page number. Every text placed is recorded with its page and position, so
// the layout can be checked without looking at pixels.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace ruz::report {

inline constexpr double pageWidthMm = 210.0;
inline constexpr double pageHeightMm = 297.0;
inline constexpr double marginMm = 10.0;
inline constexpr double contentWidthMm = pageWidthMm - 2 * marginMm;
inline constexpr double contentHeightMm = pageHeightMm - 2 * marginMm;

// The report's typeface in a size: Arial (or what the system puts in its place).
QFont reportFont(double points, bool bold = false);

// A text the report placed: page from 1, position in mm from the top-left
// corner of the printable area (inside the margins).
struct PlacedText {
    int page = 0;
    QString band;
    QString name;  // the field's name ("DLD_0_300", "call"); empty for the forms' own words
    QPointF at;
    QString text;
    double width = 0;  // how wide it prints, in mm
    double points = 0;  // the size it is set in
};

// The smallest size a text is set in to make it fit: smaller is hard to read.
inline constexpr double legiblePoints = 7.0;

// A text made to fit a width: the font, set smaller where needed, and the
// text, cut short with "…" where even the smallest size is too wide.
struct FittedText {
    QFont font;
    QString text;
};

// What a band draws on: positions in mm from the band's top-left corner.
// Without a painter it only records the texts.
class Canvas {
public:
    Canvas(QPainter* painter, double unitsPerMm, int page, const QString& band, QPointF originMm,
           QList<PlacedText>* record);

    int page() const { return m_page; }

    // A text with its top-left corner at x, y.
    void text(double x, double y, const QString& text, const QFont& font, const QString& name = {},
              const QColor& colour = Qt::black);
    // A text that must stay within width: set smaller, down to `floor` points, then cut short with "…".
    void textWithin(double x, double y, double width, const QString& text, const QFont& font, const QString& name = {},
                    double floor = legiblePoints);
    // The same, right-aligned against x + width.
    void textWithinRight(double x, double y, double width, const QString& text, const QFont& font,
                         const QString& name = {}, double floor = legiblePoints);
    // What textWithin would set.
    FittedText fitted(const QString& text, const QFont& font, double width, double floor = legiblePoints) const;
    // A text centred in a box.
    void centredText(double x, double y, double width, double height, const QString& text, const QFont& font);
    void line(double x1, double y1, double x2, double y2, double widthMm = 0.2);
    void rect(double x, double y, double width, double height, double widthMm = 0.25);
    void fill(double x, double y, double width, double height, const QColor& colour);
    void circle(double centreX, double centreY, double radius, double widthMm = 0.3);
    // How wide a text prints, in mm.
    double textWidth(const QString& text, const QFont& font) const;

private:
    QPointF toDevice(double x, double y) const;

    QPainter* m_painter;
    double m_unitsPerMm;
    int m_page;
    QString m_band;
    QPointF m_origin;
    QList<PlacedText>* m_record;
};

struct Band {
    QString name;
    double height = 0;  // mm
    std::function<void(Canvas&)> draw;
    bool present() const { return height > 0 && draw != nullptr; }
};

// Which of the page header and its child band print on a page.
struct HeaderBands {
    bool header = false;
    bool child = false;
};

class Report {
public:
    Band pageHeader;
    Band headerChild;  // printed right under the page header, when the rule says so
    Band title;  // once, on the first page, after the header bands
    Band pageFooter;  // at the foot of every page
    QString detailName;  // the detail band: one per row
    double detailHeight = 0;
    int detailRows = 0;
    std::function<void(Canvas&, int row)> drawDetail;
    std::function<HeaderBands(int page)> headerRule = [](int) { return HeaderBands{true, true}; };

    // One band as placed on a page.
    struct Placement {
        int page;
        QString band;
        double top;  // mm from the top of the printable area
        int row;  // detail row, -1 for the other bands
    };
    // Where every band goes. An empty report still has one page.
    QList<Placement> layout() const;
    int pageCount() const;

    // Draws every page onto the device, whose page layout is set to A4 with
    // the margins first; the painter is active on it. With startOnNewPage the
    // report begins on a new page (a report after another in one file).
    // Returns the texts placed.
    QList<PlacedText> paint(QPainter& painter, QPagedPaintDevice& device, bool startOnNewPage = false) const;
    // The texts placed, without drawing anything.
    QList<PlacedText> texts() const;

private:
    QList<PlacedText> run(QPainter* painter, QPagedPaintDevice* device, bool startOnNewPage) const;
};

// Sets A4 portrait with the report's margins on a device (QPdfWriter, QPrinter).
void setReportPageLayout(QPagedPaintDevice& device);

}  // namespace ruz::report
