#include "Platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Error Error::fromErrno(int errnoValue, std::string context) {
    std::string message = std::strerror(errnoValue);
    if (!context.empty()) {
        message = context + ": " + message;
    }
    return Error{errnoValue, std::move(message)};
}

} // namespace platform

namespace platform::files {

namespace fs = std::filesystem;

Expected<std::string, ReadError> readFile(const fs::path& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return ReadError{e == ENOENT ? ReadFailure::NotFound : ReadFailure::Unreadable,
                         Error::fromErrno(e, path.filename().string())};
    }
    std::string out;
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int e = errno;
            ::close(fd);
            return ReadError{ReadFailure::Unreadable, Error::fromErrno(e, path.filename().string())};
        }
        if (n == 0) {
            break;
        }
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return ReadError{ReadFailure::TooLarge,
                             Error::withMessage(path.filename().string() + ": file exceeds the size limit")};
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

std::string randomSuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string s(8, 'x');
    for (auto& c : s) {
        c = kChars[rng() % (sizeof kChars - 1)];
    }
    return s;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

Expected<void> writeFileAtomically(const fs::path& path, std::string_view bytes, unsigned permissions) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / ("." + path.filename().string() + ".tmp-" + randomSuffix());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 07777);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Error::fromErrno(errno, path.filename().string());
    }
    ::fchmod(fd, permissions & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Error::fromErrno(e, path.filename().string());
    }
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return Error::fromErrno(e, path.filename().string());
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return Error::fromErrno(e, path.filename().string());
    }
    // Make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

bool setPermissions(const fs::path& path, unsigned permissions) {
    return ::chmod(path.c_str(), permissions & 07777) == 0;
}

std::optional<unsigned> permissionsOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(st.st_mode & 07777);
}

bool entryExists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isPrivateDirectoryCandidate(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

std::optional<fs::path> makePrivateDirectory(const fs::path& parent, const std::string& name) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    const fs::path wanted = parent / name;
    if (::mkdir(wanted.c_str(), 0700) == 0 || (errno == EEXIST && isPrivateDirectoryCandidate(wanted))) {
        if (isPrivateDirectoryCandidate(wanted)) {
            ::chmod(wanted.c_str(), 0700);
            return wanted;
        }
    }
    std::string pattern = (parent / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        return fs::path(pattern);
    }
    return std::nullopt;
}

int processId() {
    return static_cast<int>(::getpid());
}

fs::path executablePath() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

std::optional<std::string> environmentValue(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) {
        return std::nullopt;
    }
    return std::string(v);
}

} // namespace platform::files
