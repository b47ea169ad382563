// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key recording form: a table of up to 999 rows of ten numbers, typed through the cell
// editor, filled at random, loaded from a key file, edited row by row and saved.
// Its form is declared in Kulcsrogz_form.cpp; its handlers are in Kulcsrogz.cpp (the editing)
// and Kulcsrogz_table.cpp (the commands on the whole table).

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "common/core/random.h"
#include "common/ui/controls.h"
#include "common/ui/grid.h"
#include "common/ui/platform.h"
#include "keyeval/core/keytable.h"
#include "keyeval/ui/progressrun.h"

namespace keyeval {

class Kulcsrogz : public QWidget {
    Q_OBJECT
  public:
    explicit Kulcsrogz(common::Platform& platform, QWidget* parent = nullptr);

    const KeyTable& table() const { return table_; }
    int maxNumber() const { return maxNumber_; }
    int rowLength() const { return rowLength_; }
    int activeRow() const { return activeRow_; }
    int activeCol() const { return activeCol_; }
    // The table changed since it was opened, loaded or saved.
    bool changed() const { return changed_; }

    common::Grid* Grid1;
    common::TextBox* Text2;  // cell editor
    common::TextBox* Text3;  // row length
    common::TextBox* Text1;  // rows of the random fill
    QLabel *Label7, *Label1;
    QCheckBox* Check1;
    std::array<QRadioButton*, 4> Option1{};
    common::Button3D* Command3D6;  // "Véletlen"
    common::Button3D* Betolt;      // "Betölt"
    common::Button3D* Command3D1;  // "Sor beszúr"
    common::Button3D* Command3D2;  // "Sor kihagy"
    common::Button3D* Command3D4;  // "Rögzít"
    common::Button3D* Command3D3;  // "Rögzít és kilép"
    common::Button3D* Command3D5;  // "Mégsem"

    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int key);
    bool Text2_KeyPress(QKeyEvent* event);
    void Text2_KeyUp(int key);
    void Text2_Change();
    void Text3_LostFocus();
    void Option1_Click(int index);
    void Command3D6_Click();
    void Betolt_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void Command3D4_Click();
    void Command3D3_Click();
    void Command3D5_Click();

    // Pastes rows of numbers (separated by blanks, commas or tabs, one row per line) into the
    // table from the active cell on, each number checked as a typed one is.
    void paste(const QString& text);

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildForm();  // the controls and where they sit
    void connectHandlers();
    void setCell(int row, int col, const QString& text);
    QString cellText(int row, int col) const;
    void showCell(int row, int col);
    void showTable();
    // Commits the editor to the active cell, then makes the current cell the active one.
    // False when the order check refused the committed number.
    bool commit();
    // A number in the cell not above the one left of it.
    bool outOfOrder(int row, int col) const;
    void orderCheck(bool consultCheck1);
    void selectCurrentOnly();
    void setActiveToCurrent();
    bool save(SaveKind kind);
    void message(const QString& text);
    int editorValue() const;

    common::Platform& platform_;
    KeyTable table_;
    common::RandomSource random_;
    int maxNumber_ = 80;
    int rowLength_ = 7;
    int activeRow_ = 1, activeCol_ = 1;
    int moveDirection_ = 0;
    int rowEndReached_ = 0;
    bool changed_ = false;
    bool loading_ = false;  // the editor is being set by the form, not typed into
    bool edited_ = false;   // the editor was typed into since it took its cell's text
    bool closingAsked_ = false;
    RunningWork running_;  // a load under way
};

}  // namespace keyeval
