#include "Platform/Linux/DescriptorFolderWalker.h"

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

int openSubfolder(int parentFd, const char* name, FolderUsage& usage) {
    const int fd = ::openat(parentFd, name, kFolderOpenFlags);
    // One gone or replaced by something else since it was listed has
    // nothing to count.
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
        ++usage.unreadableFolders;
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

// One walk from one root folder, on the calling thread.
class Walk final {
public:
    Walk(std::uint64_t device, std::size_t maxOpenFolders, const std::stop_token& cancel, FolderUsage& usage)
        : device_(device), maxOpenFolders_(maxOpenFolders), cancel_(cancel),
          checksCancel_(cancel.stop_possible()), usage_(usage),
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
    // subfolders (each as walkSubfolders reads them) come back. False once
    // the stop request is seen.
    bool listOnly(int fd, std::string& subfolders) {
        Frame frame{fd, 0, {}, 0};
        const bool finished = list(frame);
        subfolders = std::move(frame.subfolders);
        return finished;
    }

    // Walks the tree of the folder `rootFd`, which it takes over.
    void run(int rootFd, std::uint64_t rootInode) {
        stack_.push_back(Frame{rootFd, rootInode, {}, 0});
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
            const int fd = openSubfolder(top.fd, subfolder.name, usage_);
            if (fd < 0) {
                continue;
            }
            const auto inode = subfolder.inode;
            if (stack_.size() - closedBelow_ >= maxOpenFolders_) {
                ::close(stack_[closedBelow_].fd);
                stack_[closedBelow_].fd = -1;
                ++closedBelow_;
            }
            stack_.push_back(Frame{fd, inode, {}, 0});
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
                ++usage_.unreadableFolders;
                return true;
            }
            for (std::size_t offset = 0; offset < static_cast<std::size_t>(read);) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if (isDotOrDotDot(name)) {
                    continue;
                }
                if (checksCancel_ && cancel_.stop_requested()) {
                    usage_.cancelled = true;
                    return false;
                }
                // Links, devices, sockets and pipes add nothing: no need to ask.
                if (entry->d_type != DT_REG && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) {
                    continue;
                }
                struct statx st {};
                if (::statx(frame.fd, name, kEntryFlags, kEntryFields, &st) != 0) {
                    // A folder that lists but cannot be searched denies every
                    // entry: it counts as one unreadable folder.
                    if ((errno == EACCES || errno == EPERM) && !entriesDenied) {
                        entriesDenied = true;
                        ++usage_.unreadableFolders;
                    }
                    continue;
                }
                if ((st.stx_mask & STATX_TYPE) == 0) {
                    continue;
                }
                if (S_ISREG(st.stx_mode)) {
                    addFile(st, usage_);
                } else if (S_ISDIR(st.stx_mode) && deviceOf(st) == device_) {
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
        if (!stack_.empty() && stack_.size() == closedBelow_) {
            --closedBelow_;
            Frame& parent = stack_.back();
            parent.fd = reopenParent(done.fd, parent.inode);
            if (parent.fd < 0 && parent.next < parent.subfolders.size()) {
                parent.next = parent.subfolders.size();
                ++usage_.unreadableFolders;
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
    FolderUsage& usage_;
    std::unique_ptr<std::uint64_t[]> buffer_;
    std::vector<Frame> stack_;
    // The frames below this index have their descriptor closed for depth.
    std::size_t closedBelow_ = 0;
};

} // namespace

DescriptorFolderWalker::DescriptorFolderWalker(std::size_t maxOpenFolders, std::size_t threads)
    : maxOpenFolders_(std::max<std::size_t>(maxOpenFolders, 1)), threads_(std::max<std::size_t>(threads, 1)) {
}

void DescriptorFolderWalker::walkSubfolders(int rootFd, std::uint64_t device, const std::stop_token& cancel,
                                            FolderUsage& usage) const {
    std::string listing;
    {
        Walk top(device, maxOpenFolders_, cancel, usage);
        if (!top.listOnly(rootFd, listing)) {
            return;
        }
    }
    std::vector<Subfolder> subfolders;
    for (std::size_t at = 0; at < listing.size();) {
        subfolders.push_back(subfolderAt(listing, at));
        at = subfolders.back().end;
    }
    // Each subfolder's tree is summed apart and the parts are added in the
    // order of the listing: the sums, the linked files in their order and
    // the unreadable count come out as one thread walking alone makes them.
    std::vector<FolderUsage> parts(subfolders.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < subfolders.size(); i = next++) {
            if (cancel.stop_requested()) {
                parts[i].cancelled = true;
                continue;
            }
            const int fd = openSubfolder(rootFd, subfolders[i].name, parts[i]);
            if (fd >= 0) {
                Walk(device, maxOpenFolders_, cancel, parts[i]).run(fd, subfolders[i].inode);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < std::min(threads_, subfolders.size()); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had: the calling one does the rest.
            break;
        }
    }
    work();
    for (auto& helper : helpers) {
        helper.join();
    }
    for (auto& part : parts) {
        addUsage(usage, std::move(part));
    }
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
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
            ++usage.unreadableFolders;
        }
        return usage;
    }
    if (threads_ == 1) {
        Walk(deviceOf(st), maxOpenFolders_, cancel, usage).run(fd, st.stx_ino);
    } else {
        walkSubfolders(fd, deviceOf(st), cancel, usage);
        ::close(fd);
    }
    return usage;
}

} // namespace platform
