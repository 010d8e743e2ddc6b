#pragma once
// The map window of one district: its picture with every DOK's number, and,
// for the DOK under the mouse, its description and a callsign worked in each
// mode and on each band. While it is open the shared RUZ table is restricted
// to the district's regular DOKs; closing empties that filter again.

#include "maps/doklookup.h"
#include "maps/districts.h"
#include "maps/hotspots.h"

#include <QDialog>
#include <QHash>
#include <QLabel>

class QGroupBox;
class QPushButton;

namespace ruz {

class LogbookSession;

class DistrictPicture;

class DistrictWindow : public QDialog {
    Q_OBJECT
public:
    DistrictWindow(LogbookSession& session, const maps::District& district, QWidget* parent = nullptr);

    const maps::District& district() const { return m_district; }

    // The RUZ hover handler: shows the DOK of the hot-spot `hotSpot` (by its name).
    void showDok(const QString& hotSpot);
    // pictureHovered: the mouse over the picture between the numbers.
    void pictureHovered();
    void leave();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DistrictPicture* districtPicture = nullptr;
    QLabel* dokDescription = nullptr;
    QGroupBox* modeBox = nullptr;
    QGroupBox* bandBox = nullptr;
    QPushButton* closeButton = nullptr;

    void prepareToShow();
    void emptyValues();
    QLabel* valueLabel(int n);

    LogbookSession& m_session;
    const maps::District& m_district;
    std::array<QLabel*, maps::valueLabelCount> m_values{};  // value label n at n-1
    bool m_shown = false;
    bool m_hoverFailed = false;  // a hover that could not read told it once
};

// The district picture with its invisible hot-spots, each DOK's number marked
// by its status. Given more room than its design size, the picture is drawn
// as large as fits, centred, and the hot-spots go with their numbers.
class DistrictPicture : public QLabel {
    Q_OBJECT
public:
    DistrictPicture(DistrictWindow& window, const QList<maps::HotSpot>& spots, QSize designSize);
    void setStatuses(QHash<QString, maps::DokStatus> statuses);
    const QHash<QString, maps::DokStatus>& statuses() const { return m_statuses; }
    // Where a rect of the design picture is shown now.
    QRect shown(const QRect& design) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DistrictWindow& m_window;
    QList<maps::HotSpot> m_spots;
    QList<QWidget*> m_areas;  // one per spot, in the same order
    QSize m_design;
    QHash<QString, maps::DokStatus> m_statuses;
};

}  // namespace ruz
