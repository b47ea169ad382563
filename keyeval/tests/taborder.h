// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order in which Tab walks a window's controls, for pinning it in the window tests.

#include <QWidget>
#include <string>
#include <vector>

#include "tests/support/events.h"

namespace keyeval_testing {

using Names = std::vector<std::string>;

// The names of the window's controls that Tab stops at, in the window's focus chain order.
// Hidden controls count too: they take their turn once the window shows them (the pages of
// a key, the list of winning rows).
inline Names tabOrder(QWidget* window) {
    Names names;
    for (const QString& name : testing_support::tabChain(window))
        names.push_back(name.toStdString());
    return names;
}

// "name(0)" ... "name(count - 1)": the names of a control array.
inline Names indexedNames(const std::string& name, int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back(name + "(" + std::to_string(i) + ")");
    return names;
}

}  // namespace keyeval_testing
