/*
 * Walks the visible controls below a window and measures their texts against the room left for
 * them, using font metrics, the style's own rectangles or, for rich text, a document laid out the
 * same way. walk() goes down the tree, compares each control's place with its parent's rect and
 * picks the check that suits its class. The checks change nothing in the window; what they find
 * goes as finished lines into one Cuts object, which cutOffTexts() makes for the call and empties
 * into its result.
 */
#include "cutoff.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace ruz::test {

namespace {

// An unnamed control is given its class name, so every step of a path has something to show.
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Climbs from the control to the window and puts each name in front: an unnamed label in a group
// "address" of the window "main" becomes main/address/QLabel.
QString pathOf(const QWidget* widget, const QWidget* window)
{
    QStringList names;
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
        names.prepend(nameOf(at));
    names.prepend(nameOf(window));
    return names.join('/');
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

class Cuts {
public:
    explicit Cuts(const QWidget* window) : m_window(window) {}

    void add(const QWidget* widget, const QString& text, QSize needed, QSize had)
    {
        // The four texts are filled in by one arg() call, so a "%1" inside a control's own text is
        // not taken for a place to fill.
        m_lines << QStringLiteral("%1 \"%2\": needs %3, has %4")
                       .arg(pathOf(widget, m_window), text, sizeText(needed), sizeText(had));
    }
    void outside(const QWidget* widget)
    {
        // The parent's size is read without a check, so this is only for a widget that has a
        // parent; walk() passes children only.
        m_lines << QStringLiteral("%1: at %2,%3 %4 reaches out of its parent's %5")
                       .arg(pathOf(widget, m_window))
                       .arg(widget->x())
                       .arg(widget->y())
                       .arg(sizeText(widget->size()), sizeText(widget->parentWidget()->size()));
    }
    QStringList lines() const { return m_lines; }

private:
    const QWidget* m_window;
    QStringList m_lines;
};

// A single-line text in rect: its advance within the width, its ink within the height.
bool lineFits(const QFontMetrics& metrics, const QString& text, const QRect& rect, Qt::Alignment alignment,
              QSize* needed)
{
    // Where the layout puts the line in rect under this alignment; only its left and top are used
    // below.
    const QRect layout = metrics.boundingRect(rect, int(alignment) | Qt::TextShowMnemonic, text);
    QString shown = text;
    // Gives the text as drawn, without mnemonic marks. A doubled ampersand is parked as \x01 while
    // the single ones are removed: "Save && &Exit" becomes "Save & Exit".
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
    // The tight rect is relative to the baseline, so its top is negative; adding the ascent brings
    // it into rect's coordinates. With the layout's top at 3, an ascent of 12 and ink from -9, the
    // ink starts at 6.
    const QRect ink = metrics.tightBoundingRect(shown).translated(layout.left(), layout.top() + metrics.ascent());
    *needed = QSize(metrics.horizontalAdvance(shown), ink.height());
    // A control lower than the font's line still passes if the letters' ink lies inside it. A
    // blank text has no ink, so only its width counts. As the ink's position decides, a reported
    // height can be smaller than the room.
    return needed->width() <= rect.width()
           && (shown.trimmed().isEmpty() || (ink.top() >= rect.top() && ink.bottom() <= rect.bottom()));
}

// Measures in one of three ways: rich text through a document, wrapped or multi-line text through
// a bounding rect, a single line through lineFits().
void checkLabel(const QLabel* label, Cuts& cuts)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    const int margin = label->margin();
    // contentsRect() already leaves out the frame; the label's margin comes off on all four sides
    // as well.
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needed;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // The document's default margin would be counted as text, though the label's margin is
        // already taken from the room.
        document.setDocumentMargin(0);
        document.setHtml(text);
        // Wrapped text gets the room's width, so that too little room shows up as extra height.
        // Without wrapping no width is set and the lines keep their natural length.
        if (label->wordWrap())
            document.setTextWidth(room.width());
        needed = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
        // Two pixels of height are forgiven, here and for plain text below: in a room 30 high a
        // text of 32 passes and one of 33 is reported.
        if (needed.width() > room.width() || needed.height() > room.height() + 2)
            cuts.add(label, text, needed, room.size());
        return;
    }
    const QFontMetrics metrics(label->font());
    if (label->wordWrap() || text.contains('\n')) {
        const int flags = Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // Without word wrap the huge width lets lines break only at their line feeds, so the
        // longest line gives the width needed.
        needed =
            metrics.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags, text).size();
        if (needed.width() > room.width() || needed.height() > room.height() + 2)
            cuts.add(label, text, needed, room.size());
        return;
    }
    if (!lineFits(metrics, text, room, label->alignment(), &needed))
        cuts.add(label, text, needed, room.size());
}

// Asks the style where the text of a check box, radio button or push button goes; other buttons
// get their rect less 2 pixels on each side.
void checkButton(const QAbstractButton* button, Cuts& cuts)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QRect room;
    if (qobject_cast<const QCheckBox*>(button))
        room = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    else if (qobject_cast<const QRadioButton*>(button))
        room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        // A style may lay out a flat button differently, so it has to know before it is asked for
        // the contents.
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else
        room = button->rect().adjusted(2, 2, -2, -2);
    // The icon and a gap of 4 pixels come off the left: an icon 16 wide leaves the text 20 pixels
    // less.
    if (!button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    QSize needed;
    // The centring matters only for the height; lineFits() compares widths without regard to
    // position.
    if (!lineFits(button->fontMetrics(), text, room, Qt::AlignCenter, &needed))
        cuts.add(button, text, needed, room.size());
}

void checkGroupBox(const QGroupBox* box, Cuts& cuts)
{
    if (box->title().isEmpty())
        return;
    QFont font = box->font();
    // Only the width decides, with 12 pixels added to the title: a title 90 wide needs 102 and is
    // reported in a box of 100. The height is there for the report.
    const QSize needed(QFontMetrics(font).horizontalAdvance(box->title()) + 12, QFontMetrics(font).height());
    if (needed.width() > box->width())
        cuts.add(box, box->title(), needed, box->size());
}

void checkGrid(const QTableView* grid, Cuts& cuts)
{
    // A title is drawn in the middle of its section, beyond the style's margins
    // when it must: cut only where it is wider than the section.
    const QHeaderView* header = grid->horizontalHeader();
    // One pixel on each side of a title: 58 pixels of text need a section of 60.
    const int margin = 1;
    if (header->isVisibleTo(grid->window()) && grid->model()) {
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < header->count(); ++column) {
            // A hidden or zero-width column shows no title, so there is nothing to cut.
            if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                continue;
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            const QSize needed(metrics.horizontalAdvance(title) + 2 * margin, metrics.height());
            if (!title.isEmpty() && needed.width() > header->sectionSize(column))
                cuts.add(header, title, needed, QSize(header->sectionSize(column), header->height()));
        }
    }
    // The cells of a grid whose items are the window's own texts.
    if (auto* table = qobject_cast<const QTableWidget*>(grid)) {
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                // item() is null for a cell that was never given one.
                const QTableWidgetItem* item = table->item(row, column);
                if (!item || item->text().isEmpty())
                    continue;
                const QSize room(table->columnWidth(column), table->rowHeight(row));
                // The height is two pixels less than ascent and descent together, so a row may be
                // slightly tight: 12 and 4 need 14.
                const QSize needed(metrics.horizontalAdvance(item->text()) + 2,
                                   metrics.ascent() + metrics.descent() - 2);
                if (needed.width() > room.width() || needed.height() > room.height())
                    cuts.add(table, item->text(), needed, room);
            }
    }
}

// A box the user types into is high enough for a line of its font.
void checkInputBox(const QWidget* box, Cuts& cuts)
{
    const QFontMetrics metrics(box->font());
    // The full height is only the starting value; a line edit and a combo box each replace it with
    // the height left for their text.
    int room = box->height();
    QString text;
    if (auto* line = qobject_cast<const QLineEdit*>(box)) {
        const QMargins margins = line->textMargins();
        room = line->contentsRect().height() - margins.top() - margins.bottom();
        text = line->text();
    } else if (auto* combo = qobject_cast<const QComboBox*>(box)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        // The style knows how much of the combo box its frame takes, so the edit field's height is
        // asked of it.
        room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).height();
        text = combo->currentText();
    }
    // Only the height is judged. The widths are in the report for information; a text longer than
    // its box is not a cut by itself.
    if (room < metrics.ascent() + metrics.descent())
        cuts.add(box, text, QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()),
                 QSize(box->width(), room));
}

// The insides of these belong to them: their parts are placed and scrolled by the widget itself.
bool ownsItsInsides(const QWidget* widget)
{
    // Such a widget is still checked itself, as a grid or combo box is, but walk() does not enter
    // it: the line edit inside a spin box and the buttons on a tool bar are not looked at.
    return qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QToolBar*>(widget)
           || qobject_cast<const QTabBar*>(widget);
}

void walk(const QWidget* parent, const QWidget* window, Cuts& cuts)
{
    for (const QObject* object : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        // Skipping a control skips all below it. Child windows such as dialogs have a place of
        // their own on the screen, and isVisibleTo() also works while the window itself is not
        // shown.
        if (!widget || widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        // Both rects are in the parent's coordinates, and touching the edge is allowed: in a
        // parent 200 wide, a control at 150 may be 50 wide but not 60.
        if (!parent->rect().contains(widget->geometry()))
            cuts.outside(widget);
        if (auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(label, cuts);
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(button, cuts);
        else if (auto* box = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(box, cuts);
        else if (auto* grid = qobject_cast<const QTableView*>(widget))
            checkGrid(grid, cuts);
        else if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget))
            checkInputBox(widget, cuts);
        // Goes on below a control even when it was reported, so one cause can give several lines.
        if (!ownsItsInsides(widget))
            walk(widget, window, cuts);
    }
}

}  // namespace

// Starts with the window's children; the window itself is not measured. An empty list means that
// no check found a cut.
QStringList cutOffTexts(QWidget* window)
{
    Cuts cuts(window);
    walk(window, window, cuts);
    return cuts.lines();
}

}  // namespace ruz::test
