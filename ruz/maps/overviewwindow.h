#pragma once
// The overview map: Germany's 24 districts, each a click area shaped as the
// picture draws the district, that opens the district's own map window.

#include <QDialog>
#include <QImage>
#include <QList>

class QLabel;

namespace ruz {

class LogbookSession;

class OverviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit OverviewWindow(LogbookSession& session, QWidget* parent = nullptr);

    // The one click handler of the 24 areas: opens the district window of `sender`.
    void districtAreaClicked(QWidget* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* mapPicture = nullptr;
    QLabel* title = nullptr;  // "DLD districts" in the picture's top right corner
    QList<QWidget*> areas;  // in the order of the districts' table; each is shaped as its district

    // Shapes each district's area as the picture shows it at the window's size.
    void fitAreas();
    // Keeps the title in the top right corner the picture leaves free for it.
    void placeTitle();

    LogbookSession& m_session;
    QImage m_hits;  // the district letter of every pixel of the picture, 0 outside
    QSize m_fittedTo;
};

}  // namespace ruz
