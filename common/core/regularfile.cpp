// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/regularfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace common {

int openRegularFile(const std::filesystem::path& path, int flags, struct stat& st) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openRegularFileForLock(const std::filesystem::path& path, struct stat& st) {
    for (int flags : {O_RDWR, O_WRONLY, O_RDONLY}) {
        const int fd = openRegularFile(path, flags | O_NOFOLLOW, st);
        if (fd >= 0 || errno != EACCES) return fd;
    }
    return -1;
}

}  // namespace common
