// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testing_support {

bool activate(QWidget* window) {
    window->raise();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

void whenReady(std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(1, [ready = std::move(ready), action = std::move(action)]() mutable {
        if (ready())
            action();
        else
            whenReady(std::move(ready), std::move(action));
    });
}

bool opensMenu(const std::function<void()>& act) {
    bool opened = false;
    // A menu runs its own event loop until it closes; the timer closes it from there.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    closer.start();
    act();
    QCoreApplication::processEvents();
    return opened;
}

bool rightClickOpensMenu(QAbstractItemView* list) {
    QWidget* window = list->window();
    QPoint at = list->viewport()->mapTo(
        window, QPoint(8, list->visualRect(list->model()->index(0, 0)).center().y()));
    EXPECT_EQ(window->childAt(at), list->viewport());
    return opensMenu([&] { QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at); });
}

void pressPrint(QAbstractItemView* list) {
    list->setFocus();
    QTest::keySequence(list, QKeySequence::Print);
}

void clickCell(QTableView* grid, int row, int col) {
    auto index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

QStringList tabChain(QWidget* window) {
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == window)
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    return names;
}

}  // namespace testing_support
