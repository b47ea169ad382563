// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long reads and runs of the windows: on a thread of their own, under a progress window with
// "Mégsem", while the window stays painted.

#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>

#include "keyeval/core/readprogress.h"

namespace keyeval {

// Runs `work` on a thread of its own while the window stays painted and, once the work has
// taken 0.3 s, shows how far it has come (`done`, 0..1) with "Mégsem", which sets `stop`. The
// work must look at `stop` often. False when it was stopped; an exception of the work comes
// back here.
bool runWithProgress(QWidget* parent, const QString& label, const std::function<double()>& done,
                     std::atomic<bool>& stop, const std::function<void()>& work);

// The same for a read of the file `path` that tells its bytes and looks at its stop in
// `reading`.
bool readWithProgress(QWidget* parent, const QString& label, const QString& path,
                      ReadProgress& reading, const std::function<void()>& work);

}  // namespace keyeval
