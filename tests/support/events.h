// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting on the event loop as a user would wait on the screen: for a window to take the
// input, and for a long run to get somewhere before clicking in the middle of it.

#include <QStringList>
#include <functional>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace testing_support {

// Brings `window` to the front and waits until it takes the keyboard, so that focus moves in
// it as they do for the user. A window opened from another is "active" to Qt as soon as its
// owner is, before it really takes the input; this waits for the input.
bool activate(QWidget* window);

// Runs `action` from the event loop once `ready` holds, checking each time the loop is
// serviced. `ready` should also hold once the run has ended, so that the check stops.
void whenReady(std::function<bool()> ready, std::function<void()> action);

// Whether `act` (a right click, the menu key) opens a popup menu; a menu that opens is closed
// at once, so that the test goes on.
bool opensMenu(const std::function<void()>& act);

// Whether a right click on the list's first row, near its left end (a row may reach far to the
// right of the list), delivered through the window as the desktop delivers it, opens a menu.
bool rightClickOpensMenu(QAbstractItemView* list);

// The print key pressed on the list, with the focus on it.
void pressPrint(QAbstractItemView* list);

// Clicks the cell of a grid at grid row `row` and column `col` (the header row and column are
// 0), scrolling it into view first, as the user would.
void clickCell(QTableView* grid, int row, int col);

// The names of the controls Tab visits in `window`, in the order it visits them from the
// window's first control: the form's tab order. Hidden controls count (they take their turn
// once shown); an unnamed one is given by its class.
QStringList tabChain(QWidget* window);

}  // namespace testing_support
