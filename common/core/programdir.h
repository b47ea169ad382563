// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program keeps its files. Built in its source folder, the folder of the executable is
// the program directory, as on the players' old machines. Installed, the executable's folder
// holds the pictures and sample start-up files only: each user gets a folder of his own,
// filled on the first start with the files that are not there yet, so that nothing the user
// saved is ever overwritten by an install or an upgrade.

#include <filesystem>
#include <string_view>

namespace common {

// The marker file an install puts beside the programs.
inline constexpr const char* kInstalledMarker = "kulcs-telepitve";

// The program directory for an executable in `exeDir`: `exeDir` itself unless the marker is
// there; then `userDir`, created when missing, with every file of `exeDir` that it lacks in
// any letter case (pictures and samples; the programs and the marker stay behind). Players
// copy VELUNDA.DAT from an old installation: such a file is theirs, and no sample goes beside
// it. Each copy is made as a save: whole or not there at all, never cut short.
std::filesystem::path programDirectory(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& userDir);

// The start-up file `name` of the program directory `dir`, found without regard to letter
// case. Where several letter cases of it are there (a sample copied beside the player's own
// file by an older version), the one the player changed wins: a file that is not byte for byte
// the sample of `sampleDir`, the newest first; the exact name decides a tie. With none there,
// the name as given, for a file the program creates.
std::filesystem::path startupFile(const std::filesystem::path& dir,
                                  const std::filesystem::path& sampleDir, std::string_view name);

}  // namespace common
