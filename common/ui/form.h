// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's form in a few lines: a maker that creates named controls in tab order, and rows,
// columns and grids that place them the way the window shows them. A form file reads top to
// bottom like the window it declares:
//
//     Command3D5 = make.button("Command3D5", "Tipp töröl");
//     ...
//     setBody(this, column({row({stretched(List2, 1), Command3D12}), Panel3D1}));
//
// Qt gives the focus in the order the controls were made, so the maker's order is the tab order.

#include <QBoxLayout>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "common/ui/controls.h"
#include "common/ui/grid.h"
#include "common/ui/linelist.h"
#include "common/ui/listbox.h"

namespace common::form {

// Makes the controls of one window, each with its name (objectName) and caption.
class Maker {
  public:
    explicit Maker(QWidget* window) : window_(window) {}

    Button3D* button(const QString& name, const QString& caption) const;
    TextBox* box(const QString& name, const QString& text = {}) const;
    // Element i of the control array `name`, named "name(i)", for arrays made element by
    // element among other controls.
    TextBox* box(const char* name, std::size_t i) const { return box(indexed(name, i)); }
    QLabel* label(const QString& name, const QString& text = {}) const;
    // A sunken label the program writes a count or a value into.
    QLabel* counter(const QString& name, int minimumWidth = 60) const;
    QRadioButton* option(const QString& name, const QString& caption) const;
    // An option button whose caption has its own colour (the red and green tip kinds).
    QRadioButton* option(const QString& name, const QString& caption, const QColor& colour) const;
    QCheckBox* check(const QString& name, const QString& caption) const;
    // A list box; `fixedFont` for lists of key rows, whose columns must line up.
    ListBox* list(const QString& name, bool sorted, bool fixedFont = false) const;
    // A list of long lines drawn a screen at a time (key files), in the fixed font.
    LineListBox* lineList(const QString& name) const;
    Grid* grid(const QString& name) const;
    Panel3D* panel(const QString& name) const;

    // A control array: element i named "name(i)", made in index order.
    template <std::size_t N>
    std::array<TextBox*, N> boxes(const char* name) const {
        std::array<TextBox*, N> made{};
        for (std::size_t i = 0; i < N; ++i) made[i] = new TextBox(indexed(name, i), window_);
        return made;
    }

    static QString indexed(const char* name, std::size_t i);

  private:
    QWidget* window_;
};

// One place in a row, a column or a grid: a control, a nested layout, a stretch, or an empty
// grid cell (nullptr).
struct Item {
    enum class Kind { Empty, Widget, Layout, Stretch };
    Item(std::nullptr_t) {}
    Item(QWidget* w) : kind(w ? Kind::Widget : Kind::Empty), widget(w) {}
    Item(QLayout* l) : kind(l ? Kind::Layout : Kind::Empty), layout(l) {}

    Kind kind = Kind::Empty;
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 0;     // in a row or column
    int columnSpan = 1;  // in a grid
    Qt::Alignment alignment;
};

// The place takes `factor` of the room the row or column has to spare.
Item stretched(Item item, int factor);
// The place spans `columns` columns of its grid.
Item spanned(Item item, int columns);
Item aligned(Item item, Qt::Alignment alignment);
// Room that grows: what follows it goes to the far end.
Item stretch();

QHBoxLayout* row(std::initializer_list<Item> items);
QVBoxLayout* column(std::initializer_list<Item> items);
// Rows of cells, left to right; a spanned cell takes its columns, an empty one (nullptr) keeps
// its column empty.
QGridLayout* grid(std::initializer_list<std::initializer_list<Item>> rows);
// Several controls in one cell, over one another: the window shows one at a time.
QGridLayout* stack(std::initializer_list<QWidget*> pages);

// The window's whole body.
void setBody(QWidget* window, QLayout* body);

}  // namespace common::form
