#pragma once
// Windows that grow. The windows place their controls at fixed positions for
// one size, their design size; a Growth lets such a widget become larger: it
// never gets smaller than its design size, and as it grows each control it
// was told of takes its share of the extra room, the others keep their
// places. One Growth per widget whose children move; a child that grows and
// has children of its own can have its own Growth. A grid (ui::DbGrid) that
// grows wider gives the extra width to its last column.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <initializer_list>

class QWidget;

namespace ruz::ui {

// How much of the parent's growth moves each edge of a child: 0 leaves the
// edge where it was placed, 1 moves it as far as the parent's right or bottom
// edge moves; a share between splits the extra room among neighbours.
struct Anchor {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

namespace anchored {
inline constexpr Anchor fills{0, 0, 1, 1};  // takes all the extra room (grids, maps)
inline constexpr Anchor widens{0, 0, 1, 0};  // as wide as the parent allows, same height
inline constexpr Anchor toBottom{0, 1, 0, 1};  // stays with the bottom edge
inline constexpr Anchor widensAtBottom{0, 1, 1, 1};  // with the bottom edge, as wide as allowed
inline constexpr Anchor toRight{1, 0, 1, 0};  // stays with the right edge
inline constexpr Anchor toCorner{1, 1, 1, 1};  // stays in the lower right corner
}  // namespace anchored

class Growth : public QObject {
public:
    // `parent` grows from designSize, the size its children were placed for,
    // which becomes its minimum size; it opens at that size.
    Growth(QWidget& parent, QSize designSize);

    // child (of the parent) keeps, as the parent grows, its place as it is now
    // moved by anchor's shares of the growth.
    Growth& anchor(QWidget* child, Anchor anchor);
    Growth& anchor(std::initializer_list<QWidget*> children, Anchor anchor);

    QSize designSize() const { return m_design; }
    // Places every anchored child for the parent's present size.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QPointer<QWidget> child;
        QRect design;
        Anchor anchor;
    };
    QWidget& m_parent;
    QSize m_design;
    QList<Anchored> m_children;
};

// A Growth owned by parent: ui::growing(*this, {560, 400}).anchor(grid, ui::anchored::fills);
Growth& growing(QWidget& parent, QSize designSize);

}  // namespace ruz::ui
