// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/ui/progressrun.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <thread>

namespace keyeval {

bool runWithProgress(QWidget* parent, const QString& label, const std::function<double()>& done,
                     std::atomic<bool>& stop, const std::function<void()>& work) {
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QProgressDialog progress(label, QStringLiteral("Mégsem"), 0, 100, parent);
    progress.setObjectName(QStringLiteral("Progress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);
    progress.setValue(0);
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    while (!finished.load()) {
        progress.setValue(static_cast<int>(99.0 * std::clamp(done(), 0.0, 1.0)));
        // Until the progress window is up (and holds the input of the others), clicks wait.
        QCoreApplication::processEvents(
            progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
        if (progress.wasCanceled()) stop = true;
        QThread::msleep(5);
    }
    worker.join();
    progress.close();
    if (failure) std::rethrow_exception(failure);
    return !stop.load();
}

bool readWithProgress(QWidget* parent, const QString& label, const QString& path,
                      ReadProgress& reading, const std::function<void()>& work) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path.toStdString(), error);
    const double total = error || size == 0 ? 1.0 : static_cast<double>(size);
    return runWithProgress(
        parent, label,
        [&] { return static_cast<double>(reading.bytes.load(std::memory_order_relaxed)) / total; },
        reading.stop, work);
}

}  // namespace keyeval
