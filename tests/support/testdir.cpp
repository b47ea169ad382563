// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testdir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "common/core/textfile.h"

namespace testing_support {

TestDir::TestDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("kulcs-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TestDir::~TestDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TestDir::writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
}

void TestDir::writeLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& line : lines) bytes += common::toCp1250(line) + "\r\n";
    writeBytes(name, bytes);
}

std::string TestDir::readBytes(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TestDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

std::vector<std::string> filesOf(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool unnamedFilesWork() {
#ifdef O_TMPFILE
    TestDir dir;
    const int fd = ::open(dir.path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const bool linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, dir.file("probe").c_str(),
                                 AT_SYMLINK_FOLLOW) == 0;
    ::close(fd);
    return linked;
#else
    return false;
#endif
}

}  // namespace testing_support
