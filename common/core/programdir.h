#pragma once
// Where a program keeps its files. Built in its source folder, the folder of the executable is
// the program directory, as on the players' old machines. Installed, the executable's folder
// holds the pictures and sample start-up files only: each user gets a folder of his own,
// filled on the first start with the files that are not there yet, so that nothing the user
// saved is ever overwritten by an install or an upgrade.

#include <filesystem>

namespace common {

// The marker file an install puts beside the programs.
inline constexpr const char* kInstalledMarker = "kulcs-telepitve";

// The program directory for an executable in `exeDir`: `exeDir` itself unless the marker is
// there; then `userDir`, created when missing, with every file of `exeDir` that it lacks
// (pictures and samples; the programs and the marker stay behind).
std::filesystem::path programDirectory(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& userDir);

}  // namespace common
