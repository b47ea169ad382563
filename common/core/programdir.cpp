// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/programdir.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/core/textfile.h"

namespace common {

namespace {

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec1, ec2;
    const auto sizeA = std::filesystem::file_size(a, ec1),
               sizeB = std::filesystem::file_size(b, ec2);
    if (ec1 || ec2 || sizeA != sizeB) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> bufA(1 << 16), bufB(1 << 16);
    while (fa && fb) {
        fa.read(bufA.data(), static_cast<std::streamsize>(bufA.size()));
        fb.read(bufB.data(), static_cast<std::streamsize>(bufB.size()));
        if (fa.gcount() != fb.gcount() ||
            !std::equal(bufA.begin(), bufA.begin() + fa.gcount(), bufB.begin()))
            return false;
    }
    return fa.eof() && fb.eof();
}

// Copies `from` to the new file `to` as a save: the copy is whole, or there is none (a start
// killed or a disk full halfway leaves no cut sample that would pass for the player's file).
bool copyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    FileSave save(to);
    // Readable by all, written by the user, whatever the installed file's mode.
    if (!save.isOpen() || ::fchmod(save.fd(), 0644) != 0) return false;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        if (!save.write({buf.data(), static_cast<std::size_t>(in.gcount())})) return false;
    }
    return !in.bad() && save.commit();
}

}  // namespace

std::filesystem::path programDirectory(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& userDir) {
    std::error_code ec;
    if (!std::filesystem::exists(exeDir / kInstalledMarker, ec)) return exeDir;
    std::filesystem::create_directories(userDir, ec);
    // The files of the user's folder, by their names in lower case, listed once.
    std::set<std::string> present;
    std::error_code listEc;
    for (std::filesystem::directory_iterator it(userDir, listEc), end; !listEc && it != end;
         it.increment(listEc))
        if (it->is_regular_file(ec)) present.insert(foldedName(it->path().filename().string()));
    for (const auto& entry : std::filesystem::directory_iterator(exeDir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto name = entry.path().filename();
        if (name == kInstalledMarker) continue;
        // The programs themselves stay where they were installed.
        auto perms = entry.status(ec).permissions();
        if ((perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) continue;
        const auto target = userDir / name;
        // A file of that name in any letter case is the player's; so is anything else in the
        // way (a folder, a link).
        const std::string folded = foldedName(name.string());
        if (present.count(folded) ||
            std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
            continue;
        if (copyWhole(entry.path(), target)) present.insert(folded);
    }
    return userDir;
}

std::filesystem::path startupFile(const std::filesystem::path& dir,
                                  const std::filesystem::path& sampleDir, std::string_view name) {
    auto found = filesNamedNoCase(dir, name);
    if (found.empty()) return dir / std::string(name);
    if (found.size() == 1) return found.front();
    std::error_code ec;
    const bool ownSamples = !std::filesystem::equivalent(dir, sampleDir, ec) && !ec;
    const auto sample = ownSamples ? findFileNoCase(sampleDir, name) : std::nullopt;
    struct Candidate {
        std::filesystem::path path;
        bool changed;
        std::filesystem::file_time_type time;
        bool exact;
    };
    std::vector<Candidate> candidates;
    for (auto& path : found) {
        std::error_code tec;
        auto time = std::filesystem::last_write_time(path, tec);
        bool changed = !sample || !sameBytes(path, *sample);
        bool exact = path.filename() == std::string(name);
        candidates.push_back({std::move(path), changed, time, exact});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.changed != b.changed) return a.changed;
        if (a.time != b.time) return a.time > b.time;
        if (a.exact != b.exact) return a.exact;
        return a.path < b.path;
    });
    return candidates.front().path;
}

}  // namespace common
