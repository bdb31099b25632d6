#include "Platform/Linux/DescriptorFolderWalker.h"

#include "Platform/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {
namespace {

// The size is asked for only as the last resort of a file system that keeps
// no block count; the kernel fills it with the rest at no extra cost.
constexpr unsigned kEntryFields = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_BLOCKS | STATX_SIZE;
// An automount point inside the tree is never triggered: it would be another
// file system anyway.
constexpr int kEntryFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::uint64_t deviceOf(const struct statx& st) {
    return makedev(st.stx_dev_major, st.stx_dev_minor);
}

std::int64_t allocatedBytes(const struct statx& st) {
    if ((st.stx_mask & STATX_BLOCKS) != 0) {
        return static_cast<std::int64_t>(st.stx_blocks) * 512;
    }
    if ((st.stx_mask & STATX_SIZE) != 0) {
        return static_cast<std::int64_t>(st.stx_size);
    }
    return 0;
}

void addFile(const struct statx& st, FolderUsage& usage) {
    const auto bytes = allocatedBytes(st);
    const bool identified = (st.stx_mask & STATX_INO) != 0;
    if (identified && (st.stx_mask & STATX_NLINK) != 0 && st.stx_nlink >= 2) {
        usage.linkedFiles.push_back(LinkedFile{deviceOf(st), st.stx_ino, bytes});
    } else {
        usage.singlyLinkedBytes += bytes;
    }
}

// A folder's subfolders are kept in one string, each as its inode, then its
// name and a NUL: one allocation for a folder, however wide.
struct Subfolder {
    std::uint64_t inode = 0;
    const char* name = nullptr;
    std::size_t end = 0;
};

Subfolder subfolderAt(const std::string& subfolders, std::size_t at) {
    Subfolder subfolder;
    std::memcpy(&subfolder.inode, subfolders.data() + at, sizeof subfolder.inode);
    subfolder.name = subfolders.data() + at + sizeof subfolder.inode;
    subfolder.end = at + sizeof subfolder.inode + std::strlen(subfolder.name) + 1;
    return subfolder;
}

bool isGone(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

template <class Sink> int openSubfolder(int parentFd, const char* name, Sink& sink) {
    const int fd = ::openat(parentFd, name, kFolderOpenFlags);
    // One gone or replaced by something else since it was listed has
    // nothing to count.
    if (fd < 0 && !isGone(errno)) {
        sink.unreadable();
    }
    return fd;
}

void addUsage(FolderUsage& total, FolderUsage&& part) {
    total.singlyLinkedBytes += part.singlyLinkedBytes;
    if (total.linkedFiles.empty()) {
        total.linkedFiles = std::move(part.linkedFiles);
    } else {
        total.linkedFiles.insert(total.linkedFiles.end(), part.linkedFiles.begin(), part.linkedFiles.end());
    }
    total.unreadableFolders += part.unreadableFolders;
    total.cancelled = total.cancelled || part.cancelled;
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool isApplicationBundle(const char* name) {
    const std::size_t length = std::strlen(name);
    return length > 4 && name[length - 4] == '.' && (name[length - 3] | 0x20) == 'a' &&
           (name[length - 2] | 0x20) == 'p' && (name[length - 1] | 0x20) == 'p';
}

// What a walk that keeps more than sums reads of each entry: its volume
// (with the mount, so that a bind mount inside the tree is told apart),
// and the identity of a file that may have other links.
constexpr unsigned kListedFields =
    STATX_TYPE | STATX_INO | STATX_NLINK | STATX_BLOCKS | STATX_SIZE | STATX_MNT_ID;

std::optional<FolderEntry> folderEntryOf(const struct statx& st) {
    if ((st.stx_mask & STATX_TYPE) == 0) {
        return std::nullopt;
    }
    FolderEntry entry;
    if (S_ISREG(st.stx_mode)) {
        entry.kind = FolderEntry::Kind::file;
    } else if (S_ISDIR(st.stx_mode)) {
        entry.kind = FolderEntry::Kind::folder;
    } else if (S_ISLNK(st.stx_mode)) {
        entry.kind = FolderEntry::Kind::symbolicLink;
    }
    entry.allocatedBytes = allocatedBytes(st);
    entry.device = deviceOf(st);
    if ((st.stx_mask & STATX_MNT_ID) != 0) {
        entry.mountID = st.stx_mnt_id;
    }
    entry.inode = (st.stx_mask & STATX_INO) != 0 ? st.stx_ino : 0;
    entry.linkCount = (st.stx_mask & STATX_NLINK) != 0 && (st.stx_mask & STATX_INO) != 0 ? st.stx_nlink : 1;
    return entry;
}

std::optional<FolderEntry::Kind> listedKind(unsigned char type) {
    switch (type) {
    case DT_REG:
        return FolderEntry::Kind::file;
    case DT_DIR:
        return FolderEntry::Kind::folder;
    case DT_LNK:
        return FolderEntry::Kind::symbolicLink;
    case DT_UNKNOWN:
        return std::nullopt;
    default:
        return FolderEntry::Kind::other;
    }
}

// One listing buffer per thread: a folder is listed whole before any of its
// subfolders, so a walk of any depth needs no more.
char* listingBuffer() {
    thread_local const auto buffer = std::make_unique<std::uint64_t[]>(
        DescriptorFolderWalker::kListingBufferBytes / sizeof(std::uint64_t));
    return reinterpret_cast<char*>(buffer.get());
}

class DescriptorOpenFolder final : public OpenFolder {
public:
    explicit DescriptorOpenFolder(int fd) : fd_(fd) {}
    DescriptorOpenFolder(const DescriptorOpenFolder&) = delete;
    DescriptorOpenFolder& operator=(const DescriptorOpenFolder&) = delete;
    ~DescriptorOpenFolder() override { ::close(fd_); }

    bool list(FolderNames& names) override {
        names.clear();
        char* buffer = listingBuffer();
        for (;;) {
            const auto read = ::getdents64(fd_, buffer, DescriptorFolderWalker::kListingBufferBytes);
            if (read == 0) {
                return true;
            }
            if (read < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            for (std::size_t offset = 0; offset < static_cast<std::size_t>(read);) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                if (isDotOrDotDot(entry->d_name)) {
                    continue;
                }
                names.names.push_back(FolderNames::Name{static_cast<std::uint32_t>(names.bytes.size()),
                                                        listedKind(entry->d_type)});
                names.bytes.append(entry->d_name);
                names.bytes.push_back('\0');
            }
        }
    }

    std::optional<FolderEntry> entry(const char* name) const override {
        struct statx st {};
        if (::statx(fd_, name, kEntryFlags, kListedFields, &st) != 0) {
            return std::nullopt;
        }
        return folderEntryOf(st);
    }

    std::unique_ptr<OpenFolder> openFolder(const char* name) const override {
        const int fd = ::openat(fd_, name, kFolderOpenFlags);
        if (fd < 0) {
            return nullptr;
        }
        return std::make_unique<DescriptorOpenFolder>(fd);
    }

private:
    int fd_;
};

// What a walk makes of what it meets: the sums of `usage`.
class UsageSink final {
public:
    using Result = FolderUsage;
    struct Options {};
    static constexpr unsigned kFields = kEntryFields;
    static constexpr bool kSkipsHidden = false;
    static constexpr bool kTracksPath = false;

    UsageSink(FolderUsage& usage, const Options& /*options*/) : usage_(usage) {}

    void unreadable() { ++usage_.unreadableFolders; }
    void stopped() { usage_.cancelled = true; }
    void file(const char* /*name*/, const struct statx& st, const std::string& /*folder*/) {
        addFile(st, usage_);
    }
    bool entersFolder(const char* /*name*/, const std::string& /*folder*/) const { return true; }

    static void add(FolderUsage& total, FolderUsage&& part) { addUsage(total, std::move(part)); }

private:
    FolderUsage& usage_;
};

// The files of `largeFiles`, each with the path the walk reached it by.
class LargeFileSink final {
public:
    using Result = std::vector<LargeFile>;
    using Options = LargeFileSearch;
    static constexpr unsigned kFields = STATX_TYPE | STATX_INO | STATX_SIZE;
    static constexpr bool kSkipsHidden = true;
    static constexpr bool kTracksPath = true;

    LargeFileSink(std::vector<LargeFile>& found, const LargeFileSearch& search)
        : found_(found), search_(search) {}

    void unreadable() {}
    void stopped() {}
    void file(const char* name, const struct statx& st, const std::string& folder) {
        if ((st.stx_mask & STATX_SIZE) == 0 || static_cast<std::int64_t>(st.stx_size) < search_.minimumSize) {
            return;
        }
        std::string path = folder;
        path.push_back('/');
        path.append(name);
        found_.push_back(LargeFile{std::move(path), static_cast<std::int64_t>(st.stx_size)});
    }
    bool entersFolder(const char* name, const std::string& folder) const {
        if (isApplicationBundle(name)) {
            return false;
        }
        if (!search_.skipsFolder) {
            return true;
        }
        std::string path = folder;
        path.push_back('/');
        path.append(name);
        return !search_.skipsFolder(std::filesystem::path(std::move(path)));
    }

    static void add(std::vector<LargeFile>& total, std::vector<LargeFile>&& part) {
        if (total.empty()) {
            total = std::move(part);
        } else {
            total.insert(total.end(), std::make_move_iterator(part.begin()),
                         std::make_move_iterator(part.end()));
        }
    }

private:
    std::vector<LargeFile>& found_;
    const LargeFileSearch& search_;
};

// One walk from one root folder, on the calling thread.
template <class Sink> class Walk final {
public:
    // `path` is the root's, as the sink's paths start.
    Walk(std::uint64_t device, std::size_t maxOpenFolders, const std::stop_token& cancel, Sink& sink,
         std::string path = {})
        : device_(device), maxOpenFolders_(maxOpenFolders), cancel_(cancel),
          checksCancel_(cancel.stop_possible()), sink_(sink), path_(std::move(path)),
          buffer_(std::make_unique<std::uint64_t[]>(DescriptorFolderWalker::kListingBufferBytes /
                                                    sizeof(std::uint64_t))) {}

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    ~Walk() {
        for (const auto& frame : stack_) {
            if (frame.fd >= 0) {
                ::close(frame.fd);
            }
        }
    }

    // Lists a folder the caller keeps open: its files are summed, its
    // subfolders (each as walkTree reads them) come back. False once
    // the stop request is seen.
    bool listOnly(int fd, std::string& subfolders) {
        Frame frame{fd, 0, {}, 0, 0};
        const bool finished = list(frame);
        subfolders = std::move(frame.subfolders);
        return finished;
    }

    // Walks the tree of the folder `rootFd`, which it takes over.
    void run(int rootFd, std::uint64_t rootInode) {
        stack_.push_back(Frame{rootFd, rootInode, {}, 0, path_.size()});
        if (!list(stack_.back())) {
            return;
        }
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next >= top.subfolders.size()) {
                leave();
                continue;
            }
            const auto subfolder = subfolderAt(top.subfolders, top.next);
            top.next = subfolder.end;
            const int fd = openSubfolder(top.fd, subfolder.name, sink_);
            if (fd < 0) {
                continue;
            }
            const auto inode = subfolder.inode;
            if (stack_.size() - closedBelow_ >= maxOpenFolders_) {
                ::close(stack_[closedBelow_].fd);
                stack_[closedBelow_].fd = -1;
                ++closedBelow_;
            }
            const auto parentPath = path_.size();
            if constexpr (Sink::kTracksPath) {
                path_.push_back('/');
                path_.append(subfolder.name);
            }
            stack_.push_back(Frame{fd, inode, {}, 0, parentPath});
            if (!list(stack_.back())) {
                return;
            }
        }
    }

private:
    struct Frame {
        int fd = -1;
        std::uint64_t inode = 0;
        // The subfolders still to walk, read while the folder was listed so
        // that one listing buffer serves the whole walk.
        std::string subfolders;
        std::size_t next = 0;
        // How long the path of its parent is, to go back to when it is left.
        std::size_t parentPath = 0;
    };

    // Sums the files of the folder and notes its subfolders. False once the
    // stop request is seen.
    bool list(Frame& frame) {
        auto* buffer = reinterpret_cast<char*>(buffer_.get());
        bool entriesDenied = false;
        for (;;) {
            const auto read = ::getdents64(frame.fd, buffer, DescriptorFolderWalker::kListingBufferBytes);
            if (read == 0) {
                return true;
            }
            if (read < 0) {
                if (errno == EINTR) {
                    continue;
                }
                sink_.unreadable();
                return true;
            }
            for (std::size_t offset = 0; offset < static_cast<std::size_t>(read);) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if (isDotOrDotDot(name) || (Sink::kSkipsHidden && name[0] == '.')) {
                    continue;
                }
                if (checksCancel_ && cancel_.stop_requested()) {
                    sink_.stopped();
                    return false;
                }
                // Links, devices, sockets and pipes add nothing: no need to ask.
                if (entry->d_type != DT_REG && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) {
                    continue;
                }
                struct statx st {};
                if (::statx(frame.fd, name, kEntryFlags, Sink::kFields, &st) != 0) {
                    // A folder that lists but cannot be searched denies every
                    // entry: it counts as one unreadable folder.
                    if ((errno == EACCES || errno == EPERM) && !entriesDenied) {
                        entriesDenied = true;
                        sink_.unreadable();
                    }
                    continue;
                }
                if ((st.stx_mask & STATX_TYPE) == 0) {
                    continue;
                }
                if (S_ISREG(st.stx_mode)) {
                    sink_.file(name, st, path_);
                } else if (S_ISDIR(st.stx_mode) && deviceOf(st) == device_ &&
                           sink_.entersFolder(name, path_)) {
                    const std::uint64_t inode = st.stx_ino;
                    const auto at = frame.subfolders.size();
                    frame.subfolders.resize(at + sizeof inode);
                    std::memcpy(frame.subfolders.data() + at, &inode, sizeof inode);
                    frame.subfolders.append(name);
                    frame.subfolders.push_back('\0');
                }
            }
        }
    }

    // Done with the top folder: its parent, closed for depth, is opened again
    // through ".." of the folder just walked, and kept only when it is still
    // the folder that was left.
    void leave() {
        Frame done = std::move(stack_.back());
        stack_.pop_back();
        path_.resize(done.parentPath);
        if (!stack_.empty() && stack_.size() == closedBelow_) {
            --closedBelow_;
            Frame& parent = stack_.back();
            parent.fd = reopenParent(done.fd, parent.inode);
            if (parent.fd < 0 && parent.next < parent.subfolders.size()) {
                parent.next = parent.subfolders.size();
                sink_.unreadable();
            }
        }
        if (done.fd >= 0) {
            ::close(done.fd);
        }
    }

    int reopenParent(int childFd, std::uint64_t inode) const {
        if (childFd < 0) {
            return -1;
        }
        const int fd = ::openat(childFd, "..", kFolderOpenFlags);
        if (fd < 0) {
            return -1;
        }
        struct statx st {};
        if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO, &st) != 0 || deviceOf(st) != device_ ||
            st.stx_ino != inode) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    std::uint64_t device_;
    std::size_t maxOpenFolders_;
    const std::stop_token& cancel_;
    bool checksCancel_;
    Sink& sink_;
    // The folder being listed, when the sink wants it.
    std::string path_;
    std::unique_ptr<std::uint64_t[]> buffer_;
    std::vector<Frame> stack_;
    // The frames below this index have their descriptor closed for depth.
    std::size_t closedBelow_ = 0;
};

// Walks the tree of the open folder `rootFd` (closing it) into `result`:
// its subfolders' trees on up to `threads` threads, each tree apart, the
// parts added in the order of the listing, so that the result is the one a
// single thread walking alone makes.
template <class Sink>
void walkTree(int rootFd, std::uint64_t rootInode, std::uint64_t device, std::string rootPath,
              std::size_t maxOpenFolders, std::size_t threads, const std::stop_token& cancel,
              typename Sink::Result& result, const typename Sink::Options& options) {
    if (threads == 1) {
        Sink sink(result, options);
        Walk<Sink>(device, maxOpenFolders, cancel, sink, std::move(rootPath)).run(rootFd, rootInode);
        return;
    }
    std::string listing;
    {
        Sink sink(result, options);
        Walk<Sink> top(device, maxOpenFolders, cancel, sink, rootPath);
        const bool finished = top.listOnly(rootFd, listing);
        if (!finished) {
            ::close(rootFd);
            return;
        }
    }
    std::vector<Subfolder> subfolders;
    for (std::size_t at = 0; at < listing.size();) {
        subfolders.push_back(subfolderAt(listing, at));
        at = subfolders.back().end;
    }
    std::vector<typename Sink::Result> parts(subfolders.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < subfolders.size(); i = next++) {
            Sink sink(parts[i], options);
            if (cancel.stop_requested()) {
                sink.stopped();
                continue;
            }
            const int fd = openSubfolder(rootFd, subfolders[i].name, sink);
            if (fd >= 0) {
                std::string path;
                if constexpr (Sink::kTracksPath) {
                    path = rootPath + "/" + subfolders[i].name;
                }
                Walk<Sink>(device, maxOpenFolders, cancel, sink, std::move(path))
                    .run(fd, subfolders[i].inode);
            }
        }
    };
    runOnThreads(work, subfolders.size(), threads);
    ::close(rootFd);
    for (auto& part : parts) {
        Sink::add(result, std::move(part));
    }
}

} // namespace

std::optional<FolderEntry> DescriptorFolderWalker::entry(const std::filesystem::path& path) const {
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), kEntryFlags, kListedFields, &st) != 0) {
        return std::nullopt;
    }
    return folderEntryOf(st);
}

std::unique_ptr<OpenFolder> DescriptorFolderWalker::openFolder(const std::filesystem::path& path) const {
    const int fd = ::open(path.c_str(), kFolderOpenFlags);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<DescriptorOpenFolder>(fd);
}

DescriptorFolderWalker::DescriptorFolderWalker(std::size_t maxOpenFolders, std::size_t threads)
    : maxOpenFolders_(std::max<std::size_t>(maxOpenFolders, 1)), threads_(std::max<std::size_t>(threads, 1)) {
}

FolderUsage DescriptorFolderWalker::usage(const std::filesystem::path& root, std::stop_token cancel) const {
    FolderUsage usage;
    struct statx st {};
    if (::statx(AT_FDCWD, root.c_str(), kEntryFlags, kEntryFields, &st) != 0) {
        if (errno == EACCES) {
            ++usage.unreadableFolders;
        }
        return usage;
    }
    if ((st.stx_mask & STATX_TYPE) == 0) {
        return usage;
    }
    if (S_ISREG(st.stx_mode)) {
        addFile(st, usage);
        return usage;
    }
    if (!S_ISDIR(st.stx_mode)) {
        return usage;
    }
    const int fd = ::open(root.c_str(), kFolderOpenFlags);
    if (fd < 0) {
        if (!isGone(errno)) {
            ++usage.unreadableFolders;
        }
        return usage;
    }
    walkTree<UsageSink>(fd, st.stx_ino, deviceOf(st), {}, maxOpenFolders_, threads_, cancel, usage, {});
    return usage;
}

std::vector<LargeFile> DescriptorFolderWalker::largeFiles(const std::filesystem::path& root,
                                                          const LargeFileSearch& search,
                                                          std::stop_token cancel) const {
    std::vector<LargeFile> found;
    const int fd = ::open(root.c_str(), kFolderOpenFlags);
    if (fd < 0) {
        return found;
    }
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO, &st) != 0 || (st.stx_mask & STATX_INO) == 0) {
        ::close(fd);
        return found;
    }
    // Paths are built from the root as written, without a trailing separator.
    std::string rootPath = root.native();
    while (rootPath.size() > 1 && rootPath.back() == '/') {
        rootPath.pop_back();
    }
    if (rootPath == "/") {
        rootPath.clear();
    }
    walkTree<LargeFileSink>(fd, st.stx_ino, deviceOf(st), std::move(rootPath), maxOpenFolders_, threads_,
                            cancel, found, search);
    return found;
}

} // namespace platform
