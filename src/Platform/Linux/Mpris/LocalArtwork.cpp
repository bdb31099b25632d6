#include "Platform/Linux/Mpris/LocalArtwork.h"

#include "Platform/Base64.h"
#include "Platform/Hex.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace platform::mpris {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Kernel file systems whose regular files are made as they are read
// (process environments, memory maps, device settings): nothing a player
// may name as a cover.
bool isKernelFileSystem(const std::string& path) {
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0) {
        return true;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> localArtworkPath(std::string_view url) {
    if (!startsWithNoCase(url, "file:")) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost"))) {
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) {
        return std::nullopt;
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    auto path = platform::percentDecoded(rest);
    if (!path || path->find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> readLocalArtwork(const std::string& path, std::size_t maxBytes) {
    // Judged before it is opened: opening a device can act on it, and a
    // kernel file is "regular" with a size of 0 or a page.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size <= 0 ||
        static_cast<std::size_t>(named.st_size) > maxBytes || isKernelFileSystem(path)) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    // And again once open, in case another file took its place meanwhile.
    struct stat st {};
    std::vector<std::uint8_t> bytes;
    bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == named.st_dev &&
                  st.st_ino == named.st_ino && st.st_size >= 0 &&
                  static_cast<std::size_t>(st.st_size) <= maxBytes;
    if (usable) {
        // The file may grow while it is read: read one byte past the limit to tell.
        bytes.resize(maxBytes + 1);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                usable = n == 0;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        usable = usable && got > 0 && got <= maxBytes;
        bytes.resize(got);
    }
    ::close(fd);
    if (!usable) {
        return std::nullopt;
    }
    return base64Encode(bytes);
}

std::optional<std::string> ArtworkReader::artwork(const std::optional<std::string>& url) {
    const auto path = url ? localArtworkPath(*url) : std::nullopt;
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0) {
        key_.clear();
        artwork_.reset();
        return std::nullopt;
    }
    const std::string key = *path + '\n' + std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino) + ':' +
                            std::to_string(st.st_size) + ':' + std::to_string(st.st_ctim.tv_sec) + '.' +
                            std::to_string(st.st_ctim.tv_nsec);
    if (key != key_) {
        key_ = key;
        artwork_ = readLocalArtwork(*path);
    }
    return artwork_;
}

} // namespace platform::mpris
