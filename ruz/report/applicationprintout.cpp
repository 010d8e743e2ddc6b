#include "applicationprintout.h"

#include "applicationforms.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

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

void drawHead(Canvas& canvas, const Application& application, const QString& dateText)
{
    const Applicant& who = application.applicant;
    const QFont normal = reportFont(10);
    drawFormHead(canvas, 8.5, -2.1);
    TextRun(canvas, 47.6, normal).add(128.1, who.name, "nome").add(146.1, who.surname, "cogn");
    canvas.text(128.1, 54.5, who.call, reportFont(12), "call");
    canvas.text(128.1, 63.0, who.address, normal, "indir");
    TextRun(canvas, 70.4, normal).add(128.1, who.zip, "zip").add(139.7, who.city, "citta").add(169.3, who.country, "stato");
    canvas.text(155.6, 80.7, dateText, normal, "date");
    canvas.text(67.7, 40.2, application.kind, normal, "Appl");
}

void drawCover(Canvas& canvas, const Application& application, const QString& dateText)
{
    const Applicant& who = application.applicant;
    const QFont normal = reportFont(10);
    drawCoverForm(canvas, 0.3, 1.3);
    canvas.text(151.3, 45.0, dateText, reportFont(12, true), "date");
    canvas.text(113.2, 68.3, who.call, reportFont(18, true), "call", Qt::blue);

    canvas.text(16.9, 44.5, who.call, reportFont(12, true), "addresscall");
    TextRun(canvas, 50.3, normal).add(16.9, who.name, "nome").add(36.0, who.surname, "cogn");
    canvas.text(16.9, 55.3, who.address, normal, "indir");
    TextRun(canvas, 60.6, normal).add(16.9, who.zip, "zip").add(31.8, who.city, "citta");
    canvas.text(16.9, 65.6, who.province, normal, "prov");
    canvas.text(16.9, 70.6, who.country, normal, "stato");
    canvas.text(16.9, 79.1, QStringLiteral("e-mail:"), normal);
    canvas.text(29.6, 79.1, who.email, normal, "email");
    canvas.text(161.9, 233.4, who.call, reportFont(13), "signaturecall", navy);
    canvas.text(86.8, 113.2, application.classLine, normal, "tipo");

    const QFont bold12 = reportFont(12, true);
    const QFont bold10 = reportFont(10, true);
    for (int n = 0; n < std::min<int>(int(application.cover.size()), maxAwardsPerBatch); ++n) {
        const CoverRow& row = application.cover[n];
        const QString suffix = QStringLiteral("_%1").arg(n);
        canvas.text(13.8, coverRowTops[n], row.label, bold12, QStringLiteral("QR%1").arg(n));
        const int classIndex = row.awardClass / 100 - 1;
        if (classIndex >= 0 && classIndex < 10)
            canvas.text(classMarkLefts[classIndex], coverMarkTops[n], QStringLiteral("X"), bold12,
                        QStringLiteral("DLD_%1_%2").arg(n).arg(row.awardClass));
        canvas.text(112.4, coverRowTops[n], QString::number(row.counts.previously), bold10, "olddok" + suffix);
        canvas.text(140.0, coverRowTops[n], QString::number(row.counts.newly), bold10, "newdok" + suffix);
        canvas.text(161.1, coverRowTops[n], QString::number(row.counts.total), bold10, "totdok" + suffix);
    }
}

void drawQso(Canvas& canvas, const ApplicationQso& qso, int row)
{
    const QFont normal = reportFont(10);
    const double top = 0.8;
    canvas.text(19.1, top, QString::number(row + 1), normal, "number");
    // Each text stays in its column, however long.
    canvas.textWithin(27.5, top, 47.1 - 27.5 - 0.5, qso.call, normal, "CALL");
    canvas.textWithin(48.7, top, 58.7 - 48.7 - 0.3, qso.ruz, normal, "RUZ");
    canvas.textWithin(60.3, top + 0.5, 76.2 - 60.3 - 0.3, qso.date, reportFont(8), "DATA");
    canvas.textWithin(79.4, top, 90.8 - 79.4 - 0.5, qso.mode, normal, "MODO");
    canvas.textWithin(94.2, top, 105.8 - 94.2 - 0.5, qso.band, normal, "BANDA");
    canvas.textWithin(109.0, top, 16.4 + columnStripWidth - 109.0 - 0.5, qso.remarks, normal, "LOC");
    for (const double rule : qsoColumnRules)
        canvas.line(rule, 0, rule, 5.3, 0.2);
    canvas.line(16.4, 5.3, 16.4 + columnStripWidth, 5.3, 0.2);
}

}  // namespace

Report applicationReport(const Application& application, const QString& dateText)
{
    Report report;
    report.pageHeader = {QStringLiteral("app"), 100.5,
                         [application, dateText](Canvas& canvas) { drawHead(canvas, application, dateText); }};
    report.headerChild = {QStringLiteral("app1"), 8.7, [](Canvas& canvas) { drawColumnStrip(canvas, 16.4, 3.2); }};
    if (application.withCover)
        report.title = {QStringLiteral("TitleBand1"), 264.3,
                        [application, dateText](Canvas& canvas) { drawCover(canvas, application, dateText); }};
    report.pageFooter = {QStringLiteral("PageFooterBand1"), 8.2, [dateText](Canvas& canvas) {
                             TextRun(canvas, 1.1, reportFont(10))
                                 .add(2.1, QStringLiteral("Printed on "), {})
                                 .add(19.1, dateText, "date");
                             canvas.text(163.0, 1.1, QStringLiteral("Page %1").arg(canvas.page()), reportFont(10), "page");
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
    QSaveFile file(path);  // a temporary file beside the target, renamed into place when complete
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("DLD award application"));
        writer.setCreator(QStringLiteral("RUZ"));
        setReportPageLayout(writer);
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QStringLiteral("The file %1 cannot be written.").arg(path);
        }
        bool first = true;
        for (const Application& application : applications) {
            applicationReport(application, dateText).paint(painter, writer, !first);
            first = false;
        }
        painter.end();
    }
    if (!file.commit())
        return QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString());
    return {};
}

}  // namespace ruz::report
