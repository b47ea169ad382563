// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary folder per test, with helpers to write files in the suite's encoding.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TestDir {
  public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // Writes raw bytes.
    void writeBytes(const std::string& name, const std::string& bytes) const;
    // Writes UTF-8 lines as Windows-1250 with CR LF.
    void writeLines(const std::string& name, const std::vector<std::string>& lines) const;
    std::string readBytes(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

// The names of the files in `dir`, sorted.
std::vector<std::string> filesOf(const std::filesystem::path& dir);

// Whether the folders of tests can hold unnamed files linked in later (not every file system or
// kernel has them).
bool unnamedFilesWork();

}  // namespace testing_support
