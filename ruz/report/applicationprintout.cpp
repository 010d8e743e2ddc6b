#include "applicationprintout.h"

#include "displayformat.h"
#include "applicationforms.h"
#include "userfile.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QCoreApplication>

namespace ruz::report {

namespace {

// The tops of the five rows of the cover table, and of the marks in them.
const double coverRowTops[maxAwardsPerBatch] = {136.5, 144.5, 152.7, 160.6, 168.8};
const double coverMarkTops[maxAwardsPerBatch] = {136.5, 145.0, 152.7, 160.6, 169.1};
// Where the "X" of each class stands: 100, 200, ... 1000.
const double classMarkLefts[10] = {36.0, 43.1, 50.3, 57.4, 65.1, 72.0, 78.8, 86.3, 93.4, 101.6};

const QColor navy(0, 0, 128);

// Texts printed side by side from their own places; one that would run into
// the text before it moves right, so that long names never overprint.
class TextRun {
public:
    TextRun(Canvas& canvas, double y, const QFont& font) : m_canvas(canvas), m_y(y), m_font(font) {}

    TextRun& add(double x, const QString& text, const QString& name)
    {
        const double left = std::max(x, m_end);
        m_canvas.text(left, m_y, text, m_font, name);
        if (!text.isEmpty())
            m_end = left + m_canvas.textWidth(text, m_font) + 1.5;
        return *this;
    }

private:
    Canvas& m_canvas;
    double m_y;
    QFont m_font;
    double m_end = 0;
};

struct Field {
    QString text;
    QString name;
};

constexpr double fieldGap = 2.0;  // between two texts on one line, in mm

// Texts one after the other on a line from left to right: set smaller
// together, down to the legible size, until they fit; where even that is too
// wide, the last ones are cut short with "…".
void lineOfFields(Canvas& canvas, double left, double right, double y, const QList<Field>& fields, const QFont& font)
{
    const auto widthAt = [&](const QFont& f) {
        double width = 0;
        int shown = 0;
        for (const Field& field : fields)
            if (!field.text.isEmpty()) {
                width += canvas.textWidth(field.text, f);
                ++shown;
            }
        return width + fieldGap * std::max(0, shown - 1);
    };
    QFont fitted = font;
    while (widthAt(fitted) > right - left && fitted.pointSizeF() - 0.5 >= legiblePoints - 1e-9)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    double x = left;
    for (const Field& field : fields) {
        const FittedText shown = canvas.fitted(field.text, fitted, std::max(0.0, right - x));
        if (x >= right) {
            canvas.text(right, y, QString(), fitted, field.name);  // no room left: recorded, not printed
            continue;
        }
        canvas.text(x, y, shown.text, shown.font, field.name);
        if (!shown.text.isEmpty())
            x += canvas.textWidth(shown.text, shown.font) + fieldGap;
    }
}

// Breaks a text into lines no wider than width, at blanks where it can.
QStringList wrapped(const Canvas& canvas, const QString& text, const QFont& font, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (canvas.textWidth(longer, font) <= width || line.isEmpty()) {
            line = longer;
        } else {
            lines << line;
            line = word;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A text on as many lines as it needs of those given: the largest size at
// which it fits, down to the legible size; then the last line is cut short.
void textOnLines(Canvas& canvas, double left, double right, const QList<double>& tops, const QString& text,
                 const QFont& font, const QString& name)
{
    QFont fitted = font;
    QStringList lines;
    for (;;) {
        lines = wrapped(canvas, text, fitted, right - left);
        bool fits = lines.size() <= tops.size();
        for (const QString& line : lines)
            fits = fits && canvas.textWidth(line, fitted) <= right - left;
        if (fits || fitted.pointSizeF() - 0.5 < legiblePoints - 1e-9)
            break;
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    }
    if (lines.size() > tops.size()) {
        const QStringList rest = lines.mid(tops.size() - 1);
        lines = lines.mid(0, tops.size() - 1);
        lines << rest.join(QLatin1Char(' '));
    }
    if (lines.isEmpty())
        lines << QString();
    for (int i = 0; i < lines.size(); ++i)
        canvas.textWithin(left, tops[i], right - left, lines[i], fitted, name);
}

// What the application is for, in words: "Class: DLD 300    Band: 14 MHz".
QString awardLine(const Award& award)
{
    return QCoreApplication::translate("ruz::ApplicationPrintout", "Class: DLD %1    %2: %3")
        .arg(award.awardClass)
        .arg(award.band ? QCoreApplication::translate("ruz::ApplicationPrintout", "Band")
                        : QCoreApplication::translate("ruz::ApplicationPrintout", "Mode"),
             award.coverLabel());
}

// The country as the country list names it (English, in capitals); the
// applicant's own, Germany, in the language the form is printed in.
QString shownCountry(const QString& country)
{
    if (country.trimmed().compare(QLatin1String("GERMANY"), Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("ruz::ApplicationPrintout", "GERMANY");
    return country;
}

void drawHead(Canvas& canvas, const Application& application, const QString& dateText)
{
    const Applicant& who = application.applicant;
    const QFont normal = reportFont(10);
    drawFormHead(canvas, head::frameLeft, -2.1);

    // What this application is for, on its own first page whatever the batch.
    canvas.textWithin(head::leftFieldsLeft, head::awardTop, head::leftLinesEnd - head::leftFieldsLeft,
                      awardLine(application.award), reportFont(10, true), "award");
    canvas.textWithin(head::kindLeft, head::kindTop, head::leftLinesEnd - head::kindLeft, application.kind, normal,
                      "kind");
    // The award manager's address, when the settings hold it; else the lines stay blank.
    QStringList manager;
    for (const QString& line : application.awardManager.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            manager << line.trimmed();
    const int managerLines = int(std::size(head::managerTops));
    if (manager.size() > managerLines) {
        const QStringList rest = manager.mid(managerLines - 1);
        manager = manager.mid(0, managerLines - 1);
        manager << rest.join(QStringLiteral(", "));
    }
    for (int i = 0; i < manager.size(); ++i)
        canvas.textWithin(head::leftFieldsLeft, head::managerTops[i], head::leftLinesEnd - head::leftFieldsLeft,
                          manager[i], normal, "manager");

    const double left = head::fieldsLeft, right = head::linesEnd;
    lineOfFields(canvas, left, right, head::nameTop, {{who.name, "nome"}, {who.surname, "cogn"}}, normal);
    canvas.textWithin(left, head::callTop, right - left, who.call, reportFont(12), "call");
    textOnLines(canvas, left, right, {head::addressTops[0], head::addressTops[1]}, who.address, normal, "indir");
    lineOfFields(canvas, left, right, head::cityTop, {{who.zip, "zip"}, {who.city, "citta"}}, normal);
    canvas.textWithin(left, head::countryTop, right - left, shownCountry(who.country), normal, "stato");
    canvas.textWithin(head::dateLeft, head::dateTop, right - head::dateLeft, dateText, normal, "date");
}

// The address box of the cover, and how far its texts may run.
constexpr double coverBoxTextRight = 100.0;

void drawCover(Canvas& canvas, const Application& application, const QString& dateText)
{
    const Applicant& who = application.applicant;
    const QFont normal = reportFont(10);
    drawCoverForm(canvas, 0.3, 1.3);
    canvas.textWithin(151.3, 45.0, 185.0 - 151.3, dateText, reportFont(12, true), "date");
    canvas.textWithin(113.2, 68.3, 184.0 - 113.2, who.call, reportFont(18, true), "call");

    const double boxLeft = 16.9, boxRight = coverBoxTextRight;
    canvas.textWithin(boxLeft, 44.5, boxRight - boxLeft, who.call, reportFont(12, true), "addresscall");
    // Name and surname, ZIP and city keep their own places while they fit in the box.
    const auto pairOnLine = [&](double y, const Field& first, double secondX, const Field& second) {
        const double firstEnd = boxLeft + canvas.textWidth(first.text, normal) + 1.5;
        if (std::max(secondX, firstEnd) + canvas.textWidth(second.text, normal) <= boxRight)
            TextRun(canvas, y, normal).add(boxLeft, first.text, first.name).add(secondX, second.text, second.name);
        else
            lineOfFields(canvas, boxLeft, boxRight, y, {first, second}, normal);
    };
    pairOnLine(50.3, {who.name, "nome"}, 36.0, {who.surname, "cogn"});
    canvas.textWithin(boxLeft, 55.3, boxRight - boxLeft, who.address, normal, "indir");
    pairOnLine(60.6, {who.zip, "zip"}, 31.8, {who.city, "citta"});
    canvas.textWithin(boxLeft, 65.6, boxRight - boxLeft, who.province, normal, "prov");
    canvas.textWithin(boxLeft, 70.6, boxRight - boxLeft, shownCountry(who.country), normal, "stato");
    canvas.text(boxLeft, 79.1, QCoreApplication::translate("ruz::ApplicationPrintout", "e-mail:"), normal);
    canvas.textWithin(29.6, 79.1, boxRight - 29.6, who.email, normal, "email");
    canvas.textWithin(161.9, 233.4, 185.0 - 161.9, who.call, reportFont(13), "signaturecall");
    canvas.textWithin(86.8, cover::awardsTop, cover::awardsEnd - 86.8, application.classLine, normal, "tipo");

    const QFont bold12 = reportFont(12, true);
    const QFont bold10 = reportFont(10, true);
    qint64 score = 0;
    for (int n = 0; n < std::min<int>(int(application.cover.size()), maxAwardsPerBatch); ++n) {
        const CoverRow& row = application.cover[n];
        const QString suffix = QStringLiteral("_%1").arg(n);
        canvas.textWithin(13.8, coverRowTops[n], 34.5 - 13.8 - 0.5, row.label, bold12, QStringLiteral("QR%1").arg(n));
        const int classIndex = row.awardClass / 100 - 1;
        if (classIndex >= 0 && classIndex < 10)
            canvas.text(classMarkLefts[classIndex], coverMarkTops[n], QStringLiteral("X"), bold12,
                        QStringLiteral("DLD_%1_%2").arg(n).arg(row.awardClass));
        canvas.text(112.4, coverRowTops[n], QString::number(row.counts.previously), bold10, "olddok" + suffix);
        canvas.text(140.0, coverRowTops[n], QString::number(row.counts.newly), bold10, "newdok" + suffix);
        canvas.text(161.1, coverRowTops[n], QString::number(row.counts.total), bold10, "totdok" + suffix);
        score += row.counts.total;
    }
    // The score: the confirmed DOKs of every award applied for, the sum of the table's last column.
    if (!application.cover.isEmpty())
        canvas.textWithin(cover::scoreLeft, cover::awardsTop, cover::scoreEnd - cover::scoreLeft,
                          QString::number(score), bold10, "score");
}

// Where each text of a QSO row begins and how far it may run: a little
// inside its column's rules.
constexpr double cellPadding = 0.8;

void drawQso(Canvas& canvas, const ApplicationQso& qso, int row)
{
    const QFont normal = reportFont(10);
    const double top = 0.8;
    const double edges[] = {columnStripLeft,   qsoColumnRules[0], qsoColumnRules[1], qsoColumnRules[2],
                            qsoColumnRules[3], qsoColumnRules[4], qsoColumnRules[5], columnStripRight};
    const auto left = [&](int column) { return edges[column] + cellPadding; };
    const auto width = [&](int column) { return edges[column + 1] - edges[column] - 2 * cellPadding; };
    // Each text stays in its column, however long; the running number stands against the column's right rule.
    canvas.textWithinRight(left(0), top, width(0), QString::number(row + 1), normal, "number");
    canvas.textWithin(left(1), top, width(1), qso.call, normal, "CALL");
    canvas.textWithin(left(2), top, width(2), qso.ruz, normal, "RUZ");
    canvas.textWithin(left(3), top + 0.5, width(3), display::qsoDate(qso.date), reportFont(8), "DATA");
    canvas.textWithin(left(4), top, width(4), qso.mode, normal, "MODO");
    canvas.textWithin(left(5), top, width(5), qso.band, normal, "BANDA");
    canvas.textWithin(left(6), top, width(6), qso.remarks, normal, "LOC");
    for (const double rule : qsoColumnRules)
        canvas.line(rule, 0, rule, 5.3, 0.2);
    canvas.line(columnStripLeft, 5.3, columnStripRight, 5.3, 0.2);
}

}  // namespace

Report applicationReport(const Application& application, const QString& dateText)
{
    Report report;
    report.pageHeader = {QStringLiteral("app"), 100.5,
                         [application, dateText](Canvas& canvas) { drawHead(canvas, application, dateText); }};
    report.headerChild = {QStringLiteral("app1"), 8.7,
                          [](Canvas& canvas) { drawColumnStrip(canvas, columnStripLeft, 3.2); }};
    if (application.withCover)
        report.title = {QStringLiteral("TitleBand1"), 264.3,
                        [application, dateText](Canvas& canvas) { drawCover(canvas, application, dateText); }};
    report.pageFooter = {QStringLiteral("PageFooterBand1"), 8.2, [dateText](Canvas& canvas) {
                             TextRun(canvas, 1.1, reportFont(10))
                                 .add(2.1, QCoreApplication::translate("ruz::ApplicationPrintout", "Printed on "), {})
                                 .add(19.1, dateText, "date");
                             canvas.text(
                                 163.0, 1.1,
                                 QCoreApplication::translate("ruz::ApplicationPrintout", "Page %1").arg(canvas.page()),
                                 reportFont(10), "page");
                         }};
    report.detailName = QStringLiteral("DBand1");
    report.detailHeight = 5.3;
    report.detailRows = int(application.qsos.size());
    report.drawDetail = [qsos = application.qsos](Canvas& canvas, int row) { drawQso(canvas, qsos[row], row); };
    // The cover fills the first page; the QSO list always begins under the
    // form head and the strip, and the pages after repeat the strip alone.
    const int headPage = application.withCover ? 2 : 1;
    report.headerRule = [headPage](int page) {
        if (page < headPage)
            return HeaderBands{false, false};
        return HeaderBands{page == headPage, true};
    };
    return report;
}

QString writeApplicationsPdf(const QList<Application>& applications, const QString& dateText, const QString& path)
{
    UserFileWriter file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.failure();
    {
        QPdfWriter writer(&file);
        writer.setTitle(QCoreApplication::translate("ruz::ApplicationPrintout", "DLD award application"));
        writer.setCreator(QStringLiteral("RUZ"));
        setReportPageLayout(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QCoreApplication::translate("ruz::ApplicationPrintout", "The file %1 cannot be written.").arg(path);
        }
        bool first = true;
        for (const Application& application : applications) {
            applicationReport(application, dateText).paint(painter, writer, !first);
            first = false;
        }
        painter.end();
    }
    if (!file.commit())
        return file.failure();
    return {};
}

}  // namespace ruz::report
