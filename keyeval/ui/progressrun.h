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

// The run a window has under way. While there is one, the window must stay (the run reports to
// it): its close box stops the run instead of closing it.
class RunningWork {
  public:
    bool busy() const { return stop_ != nullptr; }
    void stop() {
        if (stop_) *stop_ = true;
    }

  private:
    friend class RunScope;
    std::atomic<bool>* stop_ = nullptr;
};

// How a run ended: done, stopped by "Mégsem" or the window's close box, or failed (the work
// threw; the window then stays as it was, as after a stop).
enum class RunEnd { Done, Stopped, Failed };

// How long a run goes before its progress window shows (0.3 s unless set). Tests that click
// and type set it past any run, so that no progress window takes the activation from theirs.
void setProgressShowDelay(int milliseconds);

// Runs `work` on a thread of its own while the window stays painted and, once the work has
// taken 0.3 s, shows how far it has come (`done`, 0..1) with "Mégsem", which sets `stop`. The
// work must look at `stop` often. `running` tells the window's close box of the run while it lasts.
RunEnd runWithProgress(QWidget* parent, RunningWork& running, const QString& label,
                       const std::function<double()>& done, std::atomic<bool>& stop,
                       const std::function<void()>& work);

// The same for a read of the file `path` that tells its bytes and looks at its stop in
// `reading`.
RunEnd readWithProgress(QWidget* parent, RunningWork& running, const QString& label,
                        const QString& path, ReadProgress& reading,
                        const std::function<void()>& work);

}  // namespace keyeval
