// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/ui/testdetail.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSize>

namespace numkey {

int TestDetailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

QVariant TestDetailModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::SizeHintRole && index.isValid() && width_ > 0) return QSize(width_, height_);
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
    longest_.clear();
    width_ = 0;
    endResetModel();
    for (const auto& line : lines_) widen(line);
}

void TestDetailModel::setFont(const QFont& font) {
    font_ = font;
    const QString longest = longest_;
    longest_.clear();
    width_ = 0;
    widen(longest.toStdString());
}

void TestDetailModel::widen(const std::string& line) {
    // The widest line, in pixels: a line of fewer characters may still be the wider one.
    QString text = QString::fromStdString(line);
    const QFontMetrics metrics(font_);
    // The item's own margins on either side, as the view draws it.
    const int width = metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth();
    if (width <= width_) return;
    longest_ = std::move(text);
    emit layoutAboutToBeChanged();
    width_ = width;
    height_ = metrics.height() + 2;
    emit layoutChanged();
}

void TestDetailModel::refresh() {
    const std::size_t lines = detail_.lineCount();
    if (lines > shown_) {
        beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(lines) - 1);
        const std::size_t from = shown_;
        shown_ = lines;
        endInsertRows();
        // The lines grow longer with their draw numbers and counts: the new ones are measured.
        for (std::size_t i = from; i < lines; ++i) widen(detail_.line(i));
    }
    // The last line counts the draws the list does not keep, and goes on counting.
    if (detail_.unlisted > 0) {
        widen(detail_.line(shown_ - 1));
        auto last = index(static_cast<int>(shown_) - 1, 0);
        emit dataChanged(last, last, {Qt::DisplayRole});
    }
}

void TestDetailModel::clear() {
    beginResetModel();
    detail_ = {};
    lines_.clear();
    shown_ = 0;
    longest_.clear();
    width_ = 0;
    endResetModel();
}

TestDetailList::TestDetailList(const QString& name, QWidget* parent)
    : ClickList(name, parent), model_(new TestDetailModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    model_->setFont(font());
}

void TestDetailList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) model_->setFont(font());
    ClickList::changeEvent(event);
}

QString TestDetailList::text(int index) const {
    return model_->data(model_->index(index, 0), Qt::DisplayRole).toString();
}

}  // namespace numkey
