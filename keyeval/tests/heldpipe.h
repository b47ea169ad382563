// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named pipe as a file to read: the reader waits in its open until the test writes, so a read
// of it is under way for as long as the test wishes, with no clock involved.

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

class HeldPipe {
  public:
    explicit HeldPipe(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~HeldPipe() { release(); }
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    bool made() const { return made_; }
    QString name() const { return QString::fromStdString(path_.string()); }

    // Once `owner` runs a read under its progress window, calls `during` on the window's thread,
    // then gives the reader `text` and the end of the file.
    void whileReading(QWidget* owner, std::function<void()> during, std::string text) {
        QPointer<QWidget> watched(owner);
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this, watched, during, text] {
            if (!watched || !watched->findChild<QProgressDialog*>(QStringLiteral("Progress")))
                return;
            poll_.stop();
            during();
            writer_ = std::thread([this, text] {
                // A reader that stopped before reading leaves the pipe closed: the write then
                // fails instead of ending the test program.
                sigset_t pipeSignal;
                sigemptyset(&pipeSignal);
                sigaddset(&pipeSignal, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
                const int fd = ::open(path_.c_str(), O_WRONLY);
                if (fd < 0) return;
                const auto written = ::write(fd, text.data(), text.size());
                (void)written;  // a reader gone early takes nothing; the test sees that
                ::close(fd);
            });
        });
        poll_.start();
    }

    // A writer still waiting for a reader that never came is let go.
    void release() {
        poll_.stop();
        if (!writer_.joinable()) return;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0) ::close(fd);
    }

  private:
    std::filesystem::path path_;
    bool made_ = false;
    QTimer poll_;
    std::thread writer_;
};

}  // namespace testing_support
