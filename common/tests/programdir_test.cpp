// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/programdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/testdir.h"

using testing_support::TestDir;

namespace {
// An installed folder with samples and a user folder beside it.
struct Install {
    TestDir dir;
    std::filesystem::path exe = dir.file("lib/kulcs"), user = dir.file("home/kulcs");
    Install() {
        std::filesystem::create_directories(exe);
        std::filesystem::create_directories(user);
        dir.writeBytes("lib/kulcs/kulcs-telepitve", "");
        dir.writeBytes("lib/kulcs/velunda.dat", "minta");
        dir.writeBytes("lib/kulcs/azonosito.txt", "minta azonosito");
        dir.writeBytes("lib/kulcs/reszlet.txt", "minta reszlet");
    }
    void own(const std::string& name, const std::string& bytes, int minutesAgo) const {
        dir.writeBytes("home/kulcs/" + name, bytes);
        std::filesystem::last_write_time(
            user / name,
            std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }
    std::vector<std::string> userFiles() const { return testing_support::filesOf(user); }
};
}  // namespace

TEST(ProgramDirectory, NoSampleGoesBesideAPlayersFileOfAnyLetterCase) {
    Install in;
    // Copied from an old installation, in upper case and long ago.
    in.own("VELUNDA.DAT", "sajat", 60 * 24 * 400);
    in.own("Azonosito.TXT", "sajat azonosito", 60);
    EXPECT_EQ(common::programDirectory(in.exe, in.user), in.user);
    EXPECT_EQ(in.userFiles(),
              (std::vector<std::string>{"Azonosito.TXT", "VELUNDA.DAT", "reszlet.txt"}));
    EXPECT_EQ(in.dir.readBytes("home/kulcs/VELUNDA.DAT"), "sajat");
    EXPECT_EQ(common::startupFile(in.user, in.exe, "velunda.dat"), in.user / "VELUNDA.DAT");
    EXPECT_EQ(common::startupFile(in.user, in.exe, "azonosito.txt"), in.user / "Azonosito.TXT");
    EXPECT_EQ(common::startupFile(in.user, in.exe, "reszlet.txt"), in.user / "reszlet.txt");
    // A file the program creates keeps its own name.
    EXPECT_EQ(common::startupFile(in.user, in.exe, "tipp.txt"), in.user / "tipp.txt");
}

TEST(ProgramDirectory, OfSeveralLetterCasesTheOnePlayerChangedIsRead) {
    const struct {
        const char* name;
        // name, bytes, minutes ago
        std::vector<std::tuple<std::string, std::string, int>> files;
        const char* read;
    } cases[] = {
        // A sample copied by an older version beside the player's older file.
        {"sample newer",
         {{"VELUNDA.DAT", "sajat", 600}, {"velunda.dat", "minta", 1}},
         "VELUNDA.DAT"},
        {"sample older",
         {{"VELUNDA.DAT", "sajat", 1}, {"velunda.dat", "minta", 600}},
         "VELUNDA.DAT"},
        {"both changed, the newest",
         {{"VELUNDA.DAT", "regi", 600}, {"velunda.dat", "uj", 1}},
         "velunda.dat"},
        {"both changed, upper newest",
         {{"VELUNDA.DAT", "uj", 1}, {"velunda.dat", "regi", 600}, {"Velunda.dat", "minta", 0}},
         "VELUNDA.DAT"},
        {"none changed: the exact name",
         {{"VELUNDA.DAT", "minta", 5}, {"velunda.dat", "minta", 5}},
         "velunda.dat"},
    };
    for (const auto& c : cases) {
        Install in;
        for (const auto& [name, bytes, ago] : c.files) in.own(name, bytes, ago);
        EXPECT_EQ(common::startupFile(in.user, in.exe, "velunda.dat"), in.user / c.read) << c.name;
    }
    // Built in place, the samples are the player's files: the newest is read.
    Install in;
    in.own("VELUNDA.DAT", "minta", 1);
    in.own("velunda.dat", "minta", 600);
    EXPECT_EQ(common::startupFile(in.user, in.user, "velunda.dat"), in.user / "VELUNDA.DAT");
}
