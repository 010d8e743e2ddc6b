#pragma once
// "Progress": the confirmed DOKs over time (common/dokprogress.h) for the
// bands and modes ticked, drawn by the progress chart (report/progresschart.h)
// with the award classes and the dates they were reached. The mouse, or the
// arrow keys on the chart, read the date and the counts at a point; the chart
// is saved as PNG, SVG or PDF. Read only.

#include "report/progresschart.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ruz {

class LogbookSession;

// The chart on screen, with the reading where the mouse or the keys put it.
class ProgressChartView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChartView(QWidget* parent = nullptr);

    void setChart(report::ProgressChart chart);
    const report::ProgressChart& chart() const { return m_chart; }
    // The date read; invalid while nothing is read.
    QDate readDate() const { return m_read; }
    void readAt(const QDate& date);

signals:
    void readingChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    report::ProgressChart m_chart;
    QDate m_read;
};

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(LogbookSession& session, QWidget* parent = nullptr);

    // Draws the lines of what is ticked.
    void showChart();
    void save();

private:
    // The band and mode ticks, bands ascending then modes in list order; their
    // data is the band text or mode.
    QList<QCheckBox*> ticks;
    ProgressChartView* chartView;
    QLabel* reading;
    QPushButton* saveButton;
    QPushButton* closeButton;

    QStringList ticked() const;

    LogbookSession& m_session;
    QHash<QString, ProgressSeries> m_read;  // the series read so far, by band text or mode
};

}  // namespace ruz
