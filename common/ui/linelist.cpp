// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/linelist.h"

namespace common {

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= lines_.size())
        return {};
    return drawnText(lines_.at(static_cast<std::size_t>(index.row())));
}

void LineListModel::setLines(LineBuffer lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

LineListBox::LineListBox(const QString& name, QWidget* parent)
    : ClickList(name, parent), model_(new LineListModel(this)) {
    setModel(model_);
}

QString LineListBox::text(int index) const {
    if (index < 0 || index >= count()) return {};
    auto line = lines().at(static_cast<std::size_t>(index));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

}  // namespace common
