// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/listbox.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace common {

QString drawnText(std::string_view line) {
    // Characters are counted by their first bytes; a byte that continues a character is 10xxxxxx.
    std::size_t end = 0;
    for (int chars = 0; end < line.size(); ++end) {
        if ((static_cast<unsigned char>(line[end]) & 0xC0) != 0x80 && chars++ == kDrawnChars) break;
    }
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(end));
}

int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size()) return {};
    if (role == Qt::DisplayRole) return drawnText(rows_.at(static_cast<std::size_t>(index.row())));
    if (role == Qt::SizeHintRole && rowWidth_ > 0)
        return QSize(rowWidth_, QFontMetrics(QFont()).height() + 2);
    return {};
}

std::size_t RowListModel::insertSorted(std::string row) {
    std::size_t pos = rows_.upperBound(row);
    beginInsertRows({}, static_cast<int>(pos), static_cast<int>(pos));
    rows_.insertAt(pos, std::move(row));
    endInsertRows();
    return pos;
}

void RowListModel::append(std::string row) {
    int pos = static_cast<int>(rows_.size());
    beginInsertRows({}, pos, pos);
    rows_.append(std::move(row));
    endInsertRows();
}

void RowListModel::appendAll(std::vector<std::string> rows) {
    if (rows.empty()) return;
    int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (auto& row : rows) rows_.append(std::move(row));
    endInsertRows();
}

void RowListModel::removeAt(std::size_t index) {
    if (index >= rows_.size()) return;
    beginRemoveRows({}, static_cast<int>(index), static_cast<int>(index));
    rows_.removeAt(index);
    endRemoveRows();
}

void RowListModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void RowListModel::setRowWidth(int pixels) {
    if (pixels == rowWidth_) return;
    // A layout change, not a reset: the selection stays.
    emit layoutAboutToBeChanged();
    rowWidth_ = pixels;
    emit layoutChanged();
}

ClickList::ClickList(const QString& name, QWidget* parent) : QListView(parent) {
    setObjectName(name);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click on the row that is already selected changes nothing, yet runs Click.
    connect(this, &QListView::clicked, this, [this] {
        if (!clickSent_) emit Click();
        clickSent_ = false;
    });
}

namespace {
struct UserEvent {
    explicit UserEvent(int& depth) : depth_(depth) { ++depth_; }
    ~UserEvent() { --depth_; }
    UserEvent(const UserEvent&) = delete;
    UserEvent& operator=(const UserEvent&) = delete;
    int& depth_;
};
}  // namespace

void ClickList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (userDepth_ > 0 && !selected.isEmpty()) {
        clickSent_ = true;
        emit Click();
    }
}

void ClickList::mousePressEvent(QMouseEvent* event) {
    UserEvent user(userDepth_);
    clickSent_ = false;
    QListView::mousePressEvent(event);
}

void ClickList::mouseMoveEvent(QMouseEvent* event) {
    UserEvent user(userDepth_);
    QListView::mouseMoveEvent(event);
}

void ClickList::mouseReleaseEvent(QMouseEvent* event) {
    UserEvent user(userDepth_);
    QListView::mouseReleaseEvent(event);
}

int ClickList::listIndex() const {
    if (!selectionModel()) return -1;
    auto selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

ListBox::ListBox(const QString& name, bool sorted, QWidget* parent)
    : ClickList(name, parent), model_(new RowListModel(this)), sorted_(sorted) {
    setModel(model_);
}

void ClickList::keyPressEvent(QKeyEvent* event) {
    UserEvent user(userDepth_);
    QListView::keyPressEvent(event);
    clickSent_ = false;
}

void ListBox::addItem(const QString& text) {
    if (sorted_)
        model_->insertSorted(text.toStdString());
    else
        model_->append(text.toStdString());
}

void ListBox::addItems(std::vector<std::string> rows) { model_->appendAll(std::move(rows)); }

void ListBox::removeItem(int index) {
    if (index < 0) return;
    model_->removeAt(static_cast<std::size_t>(index));
    // Qt moves the current row to a neighbour and selects it; nobody picked that row.
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
}

void ListBox::clear() { model_->clear(); }

int ListBox::count() const { return static_cast<int>(model_->size()); }

QString ListBox::text(int index) const {
    if (index < 0 || index >= count()) return {};
    return QString::fromStdString(model_->rows().at(static_cast<std::size_t>(index)));
}

void ListBox::setListIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentIndex(model_->index(index));
}

void ListBox::setHorizontalExtent(int pixels) { model_->setRowWidth(pixels); }

}  // namespace common
