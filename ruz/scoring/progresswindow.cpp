/*
 * Turns the ticked bands and modes into the lines of one chart and lets the mouse or the keys move
 * a reading date over it. A toggled tick runs showChart, which reads the series it does not yet
 * hold and hands the whole set to the view. In the view, pointer, keys and focus all end in
 * readAt, the one place that sets the date and emits the text for the label below. Both classes
 * have a field m_read: a date in the view, the series already read in the window. Saving writes
 * the chart the view holds, so the file has the same lines as the screen.
 */
#include "progresswindow.h"

#include "data/logbooksession.h"
#include "kit/accessibility.h"
#include "kit/designsize.h"
#include "kit/dialogs.h"
#include "kit/errorreport.h"
#include "ownfiles.h"
#include "vocabulary.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ruz {

// ------------------------------------------------------------------ the view

ProgressChartView::ProgressChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressChart"));
    // Without tracking, Qt sends move events only while a button is held, and the reading would
    // not follow the bare pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(480, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Chart of the confirmed DOKs; the arrow keys read it month by month"));
    ui::setAccessibleRole(*this, QAccessible::Chart);
}

// A reading survives a change of lines: its date is held to the new chart's range, or dropped when
// the new chart has no points.
void ProgressChartView::setChart(report::ProgressChart chart)
{
    m_chart = std::move(chart);
    if (m_read.isValid())
        readAt(m_read);  // the counts of the new lines at the same date
    update();
}

void ProgressChartView::readAt(const QDate& date)
{
    // Without points there are no first and last dates to clamp to; the empty text clears the
    // label.
    if (!m_chart.hasPoints()) {
        m_read = {};
        emit readingChanged(QString());
        update();
        return;
    }
    // Held to the chart's dates, so that the keys never walk off it.
    m_read = std::clamp(date, m_chart.firstDate(), m_chart.lastDate());
    // Emitted even when the date stays the same, as setChart relies on it to renew the counts.
    emit readingChanged(m_chart.readingText(m_read));
    update();
}

void ProgressChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_chart.paint(painter, rect());
    if (m_read.isValid())
        m_chart.paintReading(painter, rect(), m_read);
    if (hasFocus()) {  // a frame, as the style's focus mark would tint the whole chart
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and lies half on each side of its line, so the rectangle moves in by 1
        // to keep the whole frame inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ProgressChartView::mouseMoveEvent(QMouseEvent* event)
{
    // Outside the plot area nothing changes: the last reading stays when the pointer leaves.
    if (m_chart.plotArea(rect()).contains(event->position()))
        readAt(m_chart.dateAt(rect(), event->position().x()));
}

void ProgressChartView::keyPressEvent(QKeyEvent* event)
{
    if (!m_chart.hasPoints()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing read yet, the keys count from the last date. Qt shortens a day the target month
    // lacks: Left from 31 March gives 28 or 29 February, and Right then gives that day in March,
    // not the 31st.
    const QDate from = m_read.isValid() ? m_read : m_chart.lastDate();
    switch (event->key()) {
    case Qt::Key_Left: readAt(from.addMonths(-1)); break;
    case Qt::Key_Right: readAt(from.addMonths(1)); break;
    case Qt::Key_PageUp: readAt(from.addYears(-1)); break;
    case Qt::Key_PageDown: readAt(from.addYears(1)); break;
    case Qt::Key_Home: readAt(m_chart.firstDate()); break;
    case Qt::Key_End: readAt(m_chart.lastDate()); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void ProgressChartView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!m_read.isValid() && m_chart.hasPoints())
        readAt(m_chart.lastDate());  // the keys start from today's standing
    update();
}

void ProgressChartView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// ---------------------------------------------------------------- the window

ProgressWindow::ProgressWindow(LogbookSession& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(tr("Progress"));
    auto* layout = new QVBoxLayout(this);

    auto* choice = new QHBoxLayout;
    auto* bands = new QGroupBox(tr("Bands (MHz)"), this);
    auto* bandRow = new QHBoxLayout(bands);
    for (const QString& band : bandTextsAscending()) {
        auto* tick = new QCheckBox(band, bands);
        tick->setObjectName(QStringLiteral("tick") + band);
        tick->setProperty("bandOrMode", band);
        bandRow->addWidget(tick);
        ticks << tick;
    }
    auto* modeBox = new QGroupBox(tr("Modes"), this);
    auto* modeRow = new QHBoxLayout(modeBox);
    for (const QString& mode : modes()) {
        auto* tick = new QCheckBox(modeCaption(mode), modeBox);
        tick->setObjectName(QStringLiteral("tick") + mode);
        // The caption may differ from the mode, so the mode itself is kept here; ticked() and the
        // series read so far go by it.
        tick->setProperty("bandOrMode", mode);
        modeRow->addWidget(tick);
        ticks << tick;
    }
    choice->addWidget(bands);
    choice->addWidget(modeBox);
    choice->addStretch();
    layout->addLayout(choice);

    chartView = new ProgressChartView(this);
    layout->addWidget(chartView, 1);
    reading = new QLabel(this);
    reading->setObjectName(QStringLiteral("reading"));
    ui::announceChanges(*reading);  // what the arrow keys read
    reading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(reading);

    auto* buttons = new QHBoxLayout;
    saveButton = new QPushButton(tr("&Save..."), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    closeButton = new QPushButton(tr("C&lose"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed on the chart
    // would then click one.
    for (QPushButton* button : {saveButton, closeButton})
        button->setAutoDefault(false);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    // 14 MHz to begin with: the band most DOKs are confirmed on.
    for (QCheckBox* tick : ticks)
        tick->setChecked(tick->property("bandOrMode").toString() == QLatin1String("14"));
    // Connected only after the first ticks are set, so that they do not each draw the chart; the
    // call below draws it once.
    for (QCheckBox* tick : ticks)
        connect(tick, &QCheckBox::toggled, this, &ProgressWindow::showChart);
    connect(chartView, &ProgressChartView::readingChanged, reading, &QLabel::setText);
    connect(saveButton, &QPushButton::clicked, this, &ProgressWindow::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(ui::scaled(QSize(900, 640), font()));  // as designed at the default font, larger with a larger one
    showChart();
    // The chart takes the keys from the start (the arrows read it); Tab goes on to the buttons and the ticks.
    chartView->setFocus();
}

QStringList ProgressWindow::ticked() const
{
    QStringList chosen;
    for (const QCheckBox* tick : ticks)
        if (tick->isChecked())
            chosen << tick->property("bandOrMode").toString();
    return chosen;
}

void ProgressWindow::showChart()
{
    // Declared outside the guarded block, so that the series gathered before a database error are
    // still drawn.
    QList<ProgressSeries> shown;
    ui::reportingDbErrors(this, [&] {
        for (const QString& bandOrMode : ticked()) {
            // A band or mode is read once in the life of the window; ticking it off and on again
            // takes the series from m_read.
            auto known = m_read.constFind(bandOrMode);
            if (known == m_read.cend()) {
                const auto series = dokProgress(m_session.database(), bandOrMode);
                // No series means no line. It is not remembered, so the next showChart asks the
                // database again.
                if (!series)
                    continue;
                known = m_read.insert(bandOrMode, *series);
            }
            shown << *known;
        }
    });
    chartView->setChart(report::ProgressChart(shown));
    saveButton->setEnabled(!shown.isEmpty());
}

void ProgressWindow::save()
{
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    QString path = dialogs.chooseFile(ui::FileChoice::Save, tr("Save the chart"), QStringLiteral("dok-progress.png"),
                                      tr("PNG pictures (*.png);;SVG pictures (*.svg);;PDF files (*.pdf)"), this);
    if (path.isEmpty())
        return;
    if (!report::chartFormatOf(path))
        path += QStringLiteral(".png");  // a name typed without its ending
    const QString kind = tr("%1 file").arg(QFileInfo(path).suffix().toUpper());
    // The refusal is asked for first: any text from it means the chart is not written.
    QString failure = ownFileRefusal(path, m_session.folder(), kind);
    // The format can be dereferenced because a path without a known one was given ".png" above.
    if (failure.isEmpty())
        failure = report::writeChart(chartView->chart(), path, *report::chartFormatOf(path));
    if (!failure.isEmpty())
        dialogs.error(failure, this);
}

}  // namespace ruz
