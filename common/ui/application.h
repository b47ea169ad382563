// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every program does first: Qt's own dialog texts in Hungarian.

class QApplication;

namespace common {

// Loads Qt's Hungarian translation so that standard dialogs (file dialog buttons and labels,
// message box buttons) speak the language of the rest of the window.
bool installHungarianTranslation(QApplication& app);

}  // namespace common
