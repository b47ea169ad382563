// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read held under way, with no clock involved: a regular file that the reader takes long over
// (a line of a terabyte, a long run of blank lines) ends only at a stop, and the test acts
// while it is read. Whether the read has started is seen in the file's read position, as the
// system keeps it for the open file.

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// The read position of this program's open file `path` (the furthest, if opened more than
// once); nothing when it is not open.
inline std::optional<std::uint64_t> readPosition(const std::filesystem::path& path) {
    std::optional<std::uint64_t> furthest;
    std::error_code error;
    const auto wanted = std::filesystem::canonical(path, error);
    if (error) return furthest;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError) != wanted || linkError) continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        std::string key;
        std::uint64_t position = 0;
        if (info >> key >> position && key == "pos:")
            furthest = std::max(furthest.value_or(0), position);
    }
    return furthest;
}

// `firstLine` and then zeros up to `bytes` bytes, which take no room on the disk (one line of
// that size to a reader); false when the file system cannot hold such a file.
inline bool makeSparseFile(const std::filesystem::path& path, const std::string& firstLine,
                           std::uint64_t bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << firstLine;
    std::error_code error;
    std::filesystem::resize_file(path, bytes, error);
    return !error;
}

// `firstLine` and then blank lines up to about `bytes` bytes.
inline void makeBlankLinesFile(const std::filesystem::path& path, const std::string& firstLine,
                               std::uint64_t bytes) {
    std::string block;
    for (int i = 0; i < (1 << 17); ++i) block += "      \r\n";  // 1 MB
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << firstLine;
    for (std::uint64_t written = 0; written < bytes; written += block.size()) out << block;
}

class HeldRead {
  public:
    HeldRead() = default;
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    // Once `owner` runs a read of `file` under its progress window and the read has taken
    // bytes from the file, calls `during` on the window's thread.
    void whileReading(QWidget* owner, const std::filesystem::path& file,
                      std::function<void()> during) {
        QPointer<QWidget> watched(owner);
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this, watched, file, during] {
            if (!watched || !watched->findChild<QProgressDialog*>(QStringLiteral("Progress")))
                return;
            const auto position = readPosition(file);
            if (!position || *position == 0) return;
            poll_.stop();
            called_ = true;
            during();
        });
        poll_.start();
    }
    // `during` was called: the read was under way when the test acted.
    bool called() const { return called_; }

  private:
    QTimer poll_;
    bool called_ = false;
};

}  // namespace testing_support
