// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A grid of text cells with pictures, one fixed header row and one fixed header column, in
// the coordinates the programs use: row 0 and column 0 are the headers, (1, 1) the first
// data cell. Sizes are given in twips (15 to a pixel).

#include <QLabel>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>
#include <vector>

namespace common {

inline int twipsToPixels(int twips) { return (twips + 7) / 15; }

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    struct Cell {
        QString text;
        QString picture;  // the picture's file name, empty for none
        QPixmap pixmap;
    };

    explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Size including the header row and column.
    void resize(int rows, int cols);
    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    Cell& cell(int row, int col) { return cells_[static_cast<size_t>(row * cols_ + col)]; }
    const Cell& cell(int row, int col) const {
        return cells_[static_cast<size_t>(row * cols_ + col)];
    }
    void changed(int row, int col);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // How the texts of the header column stand in their cells (centred unless set).
    void setHeaderColumnAlignment(Qt::Alignment alignment);

  private:
    int rows_ = 0, cols_ = 0;
    Qt::Alignment headerColumnAlignment_ = Qt::AlignCenter;
    std::vector<Cell> cells_;
};

class Grid : public QTableView {
    Q_OBJECT
  public:
    explicit Grid(const QString& name, QWidget* parent = nullptr);

    void setRows(int rows);
    void setCols(int cols);
    int rows() const { return model_->gridRows(); }
    int cols() const { return model_->gridCols(); }

    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    QString cellPicture(int row, int col) const;
    // Shows `pixmap` over the cell's text; an empty name clears the picture.
    void setCellPicture(int row, int col, const QString& name, const QPixmap& pixmap);

    void setColWidth(int col, int twips);
    // Alignment of the texts in the fixed column 0 (row numbers right-aligned, say).
    void setHeaderColumnAlignment(Qt::Alignment alignment) {
        model_->setHeaderColumnAlignment(alignment);
    }
    // Height of every data row; the header row has its own.
    void setRowHeights(int twips);
    void setHeaderRowHeight(int twips);

    // The current cell, as a click or the program left it.
    int currentRow() const { return row_; }
    int currentCol() const { return col_; }
    void setCurrentCell(int row, int col);

    int topRow() const;
    void setTopRow(int row);
    // The selected block in grid coordinates; nothing when no cell is selected.
    struct Range {
        int top, left, bottom, right;
    };
    std::optional<Range> selectedRange() const;
    // Lets a click on a row number select the whole row.
    void allowRowSelection();
    // Data rows that fit in the view.
    int visibleRows() const;

  signals:
    // A data cell was clicked; it is the current cell now.
    void cellClicked();
    void cellDoubleClicked();
    // A key was released on the grid, after the grid moved its current cell for it.
    void keyReleased(int key);
    // The user moved the current cell (any key, a click, a drag); not sent for moves made by
    // setCurrentCell. Sent before cellClicked and keyReleased.
    void currentCellMoved();

  protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Typing on the grid does not jump to a cell that starts with the typed text.
    void keyboardSearch(const QString&) override {}

  private:
    GridModel* model_;
    QLabel* corner_;
    int row_ = 1, col_ = 1;
    bool byCode_ = false;
};

}  // namespace common
