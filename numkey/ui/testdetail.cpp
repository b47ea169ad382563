#include "numkey/ui/testdetail.h"

namespace numkey {

int TestDetailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant TestDetailModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return QString::fromStdString(lines_.empty() ? detail_.line(row) : lines_[row]);
}

void TestDetailModel::setLines(std::vector<std::string> lines) {
    beginResetModel();
    detail_ = {};
    lines_ = std::move(lines);
    shown_ = lines_.size();
    endResetModel();
}

void TestDetailModel::refresh() {
    const std::size_t lines = detail_.lineCount();
    if (lines > shown_) {
        beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(lines) - 1);
        shown_ = lines;
        endInsertRows();
    }
    // The last line counts the draws the list does not keep, and goes on counting.
    if (detail_.unlisted > 0) {
        auto last = index(static_cast<int>(shown_) - 1, 0);
        emit dataChanged(last, last, {Qt::DisplayRole});
    }
}

void TestDetailModel::clear() {
    beginResetModel();
    detail_ = {};
    lines_.clear();
    shown_ = 0;
    endResetModel();
}

TestDetailList::TestDetailList(const QString& name, QWidget* parent)
    : ClickList(name, parent), model_(new TestDetailModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
}

QString TestDetailList::text(int index) const {
    return model_->data(model_->index(index, 0), Qt::DisplayRole).toString();
}

}  // namespace numkey
