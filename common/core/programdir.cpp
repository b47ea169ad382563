#include "common/core/programdir.h"

#include <sys/stat.h>

namespace common {

std::filesystem::path programDirectory(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& userDir) {
    std::error_code ec;
    if (!std::filesystem::exists(exeDir / kInstalledMarker, ec)) return exeDir;
    std::filesystem::create_directories(userDir, ec);
    for (const auto& entry : std::filesystem::directory_iterator(exeDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto name = entry.path().filename();
        if (name == kInstalledMarker) continue;
        // The programs themselves stay where they were installed.
        auto perms = entry.status(ec).permissions();
        if ((perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) continue;
        const auto target = userDir / name;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::copy_file(entry.path(), target, ec);
        std::filesystem::permissions(
            target,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read,
            ec);
    }
    return userDir;
}

}  // namespace common
