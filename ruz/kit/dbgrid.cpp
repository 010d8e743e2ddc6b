#include "dbgrid.h"

#include "errorreport.h"
#include "designsize.h"
#include "dialogs.h"
#include "uppercase.h"

#include "vocabulary.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>

namespace ruz::ui {

namespace {

// One status letter; what is typed is upper case at once, anything else is refused.
class StatusLetterValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        if (input.isEmpty())
            return Intermediate;  // being typed: an empty cell is not stored
        return isStatusLetter(input) ? Acceptable : Invalid;
    }
};

// Cell editors that take no more than the column holds and show upper case as it is typed.
class CellEditors : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* model = qobject_cast<const DatasetModel*>(index.model());
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (model && line) {
            if (model->maxLength(index.column()) > 0)
                line->setMaxLength(model->maxLength(index.column()));
            const GridColumn column = model->columns().value(index.column());
            if (column.input == CellInput::Status) {
                line->setValidator(new StatusLetterValidator(line));
                connect(line, &QLineEdit::inputRejected, line, [] { QApplication::beep(); });
            } else if (column.upperCase) {
                line->setValidator(new UpperCaseValidator(line));
            }
        }
        return editor;
    }
};

}  // namespace

DbGrid::DbGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRowSelect(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellEditors(this));
    // Tab leaves the grid for the window's next control, so that no keyboard user is caught in
    // it; the arrow keys move from cell to cell.
    setTabKeyNavigation(false);
}

void DbGrid::setRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DbGrid::bind(DataSource& source, const QList<GridColumn>& columns)
{
    // A grid may be put on another dataset: the one it showed no longer moves
    // it, and its model and selection model go once the view holds the new ones
    // (the view does not delete a selection model it replaces).
    DatasetModel* const previous = m_model;
    QItemSelectionModel* const previousSelection = selectionModel();
    if (previous)
        disconnect(&previous->dataset(), nullptr, this, nullptr);
    m_model = new DatasetModel(source, columns, this);
    setModel(m_model);
    delete previousSelection;
    delete previous;
    db::TableDataset& dataset = source.dataset();
    connect(&dataset, &db::TableDataset::currentChanged, this, &DbGrid::followDataset);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_resetting = true; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_resetting = false;
        layOutColumns();
        followDataset(m_model->dataset().position());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { followView(current); });
    // A column shown anew (another band or mode) is laid out for its title.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { layOutColumns(); });
    layOutColumns();
    followDataset(dataset.isOpen() ? dataset.position() : 0);
}

bool DbGrid::focusNextPrevChild(bool next)
{
    // A cell editor closed by the reset that storing its value causes hands its
    // focus back to the grid, instead of walking on to the next cell, which
    // would make another row current.
    if (m_resetting) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

int DbGrid::neededWidth(int column) const
{
    const GridColumn& shown = m_model->columns()[column];
    const QHeaderView* header = horizontalHeader();
    const int titleMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    const int title = shown.title.isEmpty() ? 0 : header->fontMetrics().horizontalAdvance(shown.title) + titleMargin;
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int cell = shown.widest.isEmpty() ? 0 : fontMetrics().horizontalAdvance(shown.widest) + cellMargin;
    // The header makes no section narrower than its minimum.
    return std::max({scaled(shown.width, font()), title, cell, header->minimumSectionSize()});
}

void DbGrid::layOutColumns()
{
    if (!m_model)
        return;
    QList<int> widths;
    QList<int> widening;
    int needed = 0;
    for (int i = 0; i < m_model->columns().size(); ++i) {
        const bool laidOut = m_model->columns()[i].width > 0 && !isColumnHidden(i);
        widths << (laidOut ? neededWidth(i) : 0);
        needed += widths.last();
        if (laidOut && m_widening.contains(m_model->columns()[i].field))
            widening << i;
    }
    // The columns not laid out here keep their widths and take their room;
    // so does the scroll bar, shown or not, so that the columns do not jump.
    int room = width() - 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] == 0 && !isColumnHidden(i))
            room -= columnWidth(i);
    // Before it is shown a grid has no width of its own yet.
    const int extra = isVisible() ? std::max(0, room - needed) : 0;
    int shares = 0;
    for (int i : std::as_const(widening))
        shares += widths[i];
    int given = 0;
    for (int k = 0; k < widening.size() && shares > 0; ++k) {
        const int i = widening[k];
        const int share = k + 1 == widening.size() ? extra - given : extra * widths[i] / shares;
        widths[i] += share;
        given += share;
    }
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            setColumnWidth(i, widths[i]);
}

void DbGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    layOutColumns();
}

void DbGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    layOutColumns();
}

void DbGrid::setWideningColumns(const QStringList& fields)
{
    m_widening = fields;
    layOutColumns();
}

void DbGrid::followDataset(int position)
{
    if (m_following || !m_model)
        return;
    m_following = true;
    if (position < m_model->rowCount()) {
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex index = m_model->index(position, column);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect
                                              | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                   : QItemSelectionModel::NoUpdate));
        scrollTo(index);
    } else {
        selectionModel()->clearCurrentIndex();
    }
    m_following = false;
}

void DbGrid::followView(const QModelIndex& current)
{
    // While the rows are read anew the view puts its cursor anywhere; the dataset's row is restored afterwards.
    if (m_following || m_resetting || !current.isValid())
        return;
    db::TableDataset& dataset = m_model->dataset();
    if (!dataset.isOpen() || current.row() == dataset.position())
        return;
    m_following = true;
    try {
        dataset.moveTo(current.row());
    } catch (const db::DbError& error) {
        reportDbError(error);
    }
    m_following = false;
}

}  // namespace ruz::ui
