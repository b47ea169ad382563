// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// List boxes that stay fast with tens of thousands of rows: a QListView with uniform row
// heights over a model of our own that keeps the row texts in a RowStore.

#include <QAbstractListModel>
#include <QListView>
#include <string_view>

#include "common/core/rowstore.h"

namespace common {

// A list draws at most this many characters of a line: a key row or a detail line is far
// shorter, and a line of a megabyte would take seconds to lay out at every repaint. The line
// itself stays whole for saving and printing.
inline constexpr int kDrawnChars = 1000;

// The first kDrawnChars characters of a UTF-8 line, as a list draws it.
QString drawnText(std::string_view line);

class RowListModel : public QAbstractListModel, public RowSink {
    Q_OBJECT
  public:
    explicit RowListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    std::size_t size() const override { return rows_.size(); }
    std::size_t insertSorted(std::string row) override;
    void append(std::string row);
    // Appends many rows at once, telling the views once.
    void appendAll(std::vector<std::string> rows);
    void removeAt(std::size_t index);
    void clear();
    const RowStore& rows() const { return rows_; }

    // Width every row reports, so that the view scrolls sideways that far; 0 for the default.
    void setRowWidth(int pixels);

  private:
    RowStore rows_;
    int rowWidth_ = 0;
};

// A list view whose Click runs whenever the user changes the selection (a click, a drag from
// row to row, the keyboard) or clicks the selected row again, as the old list boxes behaved;
// never for a selection that code makes.
class ClickList : public QListView {
    Q_OBJECT
  public:
    explicit ClickList(const QString& name, QWidget* parent = nullptr);
    // Position of the selected row, or -1.
    int listIndex() const;

  signals:
    // The user picked a row, by mouse or keyboard.
    void Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    int userDepth_ = 0;       // inside the handling of a user's mouse or key event
    bool clickSent_ = false;  // this press already ran Click for a new selection
};

// A list box as the old ones behaved: Click follows mouse and keyboard, and after a row is
// removed nothing is selected (the neighbouring row is not picked for the user).
class ListBox : public ClickList {
    Q_OBJECT
  public:
    ListBox(const QString& name, bool sorted, QWidget* parent = nullptr);

    // Adds a row: at its place in byte order for a sorted list, at the end otherwise.
    void addItem(const QString& text);
    // Appends rows in the given order (an unsorted list), telling the view once.
    void addItems(std::vector<std::string> rows);
    void removeItem(int index);
    void clear();
    int count() const;
    QString text(int index) const;
    void setListIndex(int index);
    // How far the list scrolls sideways, in pixels.
    void setHorizontalExtent(int pixels);

    RowListModel* rowModel() const { return model_; }
    bool sorted() const { return sorted_; }

  private:
    RowListModel* model_;
    bool sorted_;
};

}  // namespace common
