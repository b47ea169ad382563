// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list that shows a LineBuffer: filled once with hundreds of thousands of lines, read, never
// edited line by line.

#include <QAbstractListModel>

#include "common/core/linebuffer.h"
#include "common/ui/listbox.h"

namespace common {

class LineListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void setLines(LineBuffer lines);
    const LineBuffer& lines() const { return lines_; }

  private:
    LineBuffer lines_;
};

class LineListBox : public ClickList {
    Q_OBJECT
  public:
    explicit LineListBox(const QString& name, QWidget* parent = nullptr);
    void setLines(LineBuffer lines) { model_->setLines(std::move(lines)); }
    void clear() { model_->setLines({}); }
    const LineBuffer& lines() const { return model_->lines(); }
    int count() const { return static_cast<int>(model_->lines().size()); }
    QString text(int index) const;

  private:
    LineListModel* model_;
};

}  // namespace common
