// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace common {

namespace {
// Draws a cell's picture centred over its text, as the picture of a marked cell covers it.
class PictureDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        auto pixmap = index.data(Qt::UserRole + 1).value<QPixmap>();
        if (pixmap.isNull()) return;
        QRect target = pixmap.rect();
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target.topLeft(), pixmap);
    }
};
}  // namespace

void GridModel::resize(int rows, int cols) {
    beginResetModel();
    std::vector<Cell> cells(static_cast<size_t>(rows * cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<size_t>(r * cols + c)] = std::move(cell(r, c));
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    endResetModel();
}

void GridModel::changed(int row, int col) {
    if (row == 0 && col > 0) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row > 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && col > 0) {
        auto i = index(row - 1, col - 1);
        emit dataChanged(i, i);
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(rows_ - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(cols_ - 1, 0);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Cell& c = cell(index.row() + 1, index.column() + 1);
    switch (role) {
        case Qt::DisplayRole:
            return c.text;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::UserRole:
            return c.picture;
        case Qt::UserRole + 1:
            return c.pixmap;
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    int r = orientation == Qt::Horizontal ? 0 : section + 1;
    int c = orientation == Qt::Horizontal ? section + 1 : 0;
    if (r >= rows_ || c >= cols_) return {};
    const Cell& cl = cell(r, c);
    switch (role) {
        case Qt::DisplayRole:
            return cl.text;
        case Qt::DecorationRole:
            return cl.pixmap.isNull() ? QVariant() : QVariant(cl.pixmap);
        case Qt::TextAlignmentRole:
            return orientation == Qt::Vertical ? int(headerColumnAlignment_) : int(Qt::AlignCenter);
        default:
            return {};
    }
}

void GridModel::setHeaderColumnAlignment(Qt::Alignment alignment) {
    headerColumnAlignment_ = alignment;
    if (rows_ > 1) emit headerDataChanged(Qt::Vertical, 0, rows_ - 2);
}

Grid::Grid(const QString& name, QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), corner_(new QLabel(this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new PictureDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        row_ = index.row() + 1;
        col_ = index.column() + 1;
        emit cellClicked();
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        row_ = index.row() + 1;
        col_ = index.column() + 1;
        emit cellDoubleClicked();
    });
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // The keyboard moves the current cell too.
    if (current.isValid()) {
        const bool moved = row_ != current.row() + 1 || col_ != current.column() + 1;
        row_ = current.row() + 1;
        col_ = current.column() + 1;
        if (moved && !byCode_) emit currentCellMoved();
    }
}

void Grid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) emit keyReleased(event->key());
}

std::optional<Grid::Range> Grid::selectedRange() const {
    auto ranges = selectionModel()->selection();
    if (ranges.isEmpty()) return std::nullopt;
    const auto& r = ranges.first();
    return Range{r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1};
}

void Grid::allowRowSelection() {
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->setSectionsClickable(true);
}

void Grid::setRows(int rows) { model_->resize(rows, std::max(model_->gridCols(), 1)); }

void Grid::setCols(int cols) { model_->resize(std::max(model_->gridRows(), 1), cols); }

QString Grid::cellText(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return {};
    return model_->cell(row, col).text;
}

void Grid::setCellText(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return;
    model_->cell(row, col).text = text;
    if (row == 0 && col == 0) corner_->setText(text);
    model_->changed(row, col);
}

QString Grid::cellPicture(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return {};
    return model_->cell(row, col).picture;
}

void Grid::setCellPicture(int row, int col, const QString& name, const QPixmap& pixmap) {
    if (row < 0 || col < 0 || row >= rows() || col >= cols()) return;
    auto& cell = model_->cell(row, col);
    cell.picture = name;
    cell.pixmap = name.isEmpty() ? QPixmap() : pixmap;
    model_->changed(row, col);
}

void Grid::setColWidth(int col, int twips) {
    // The header column grows beyond its width when a picture and the text need more room.
    if (col == 0)
        verticalHeader()->setMinimumWidth(twipsToPixels(twips));
    else
        setColumnWidth(col - 1, twipsToPixels(twips));
}

void Grid::setRowHeights(int twips) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(twipsToPixels(twips));
}

void Grid::setHeaderRowHeight(int twips) {
    horizontalHeader()->setFixedHeight(twipsToPixels(twips));
}

void Grid::setCurrentCell(int row, int col) {
    row_ = row;
    col_ = col;
    if (row >= 1 && col >= 1 && row < rows() && col < cols()) {
        const bool outer = byCode_;
        byCode_ = true;
        setCurrentIndex(model_->index(row - 1, col - 1));
        byCode_ = outer;
    }
}

int Grid::topRow() const { return verticalScrollBar()->value() + 1; }

void Grid::setTopRow(int row) {
    if (row < 1 || row >= rows()) return;
    verticalScrollBar()->setValue(row - 1);
}

int Grid::visibleRows() const {
    int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h : 0;
}

void Grid::updateGeometries() {
    QTableView::updateGeometries();
    int fw = frameWidth();
    corner_->setGeometry(fw, fw, verticalHeader()->width(), horizontalHeader()->height());
}

}  // namespace common
