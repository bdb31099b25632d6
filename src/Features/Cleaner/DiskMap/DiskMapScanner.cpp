#include "Features/Cleaner/DiskMap/DiskMapScanner.h"

#include "Platform/WorkerThreads.h"

#include "Platform/FolderWalker.h"
#include "Platform/Utf8.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Kind = platform::FolderEntry::Kind;

struct LinkKey {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const LinkKey&, const LinkKey&) = default;
};

struct LinkKeyHash {
    std::size_t operator()(const LinkKey& key) const {
        return std::hash<std::uint64_t>()(key.inode * 0x9e3779b97f4a7c15ull ^ key.device);
    }
};

using LinkSet = std::unordered_set<LinkKey, LinkKeyHash>;
// For each file with several links, the first top-level entry that met it.
using LinkOwners = std::unordered_map<LinkKey, std::size_t, LinkKeyHash>;

// Entries are added to the shared counter in batches: one atomic add per
// entry would have every thread of a parallel walk fight over its line.
constexpr std::uint64_t kCountBatch = 1024;

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DiskMapNode unreadableFolder(std::string name, std::string path) {
    return DiskMapNode{std::move(name), std::move(path), 0, true, {}, 0, 1};
}

// One walk on one thread. `seen` holds the files with several links
// already counted; `counted`, when given, hears each one this walk counts,
// in order, for the settling of a parallel scan. A walk of the top-level
// entry `unit` given `owners` leaves to the earlier entries what they met.
class Walk final {
public:
    Walk(const platform::FolderWalker& walker, const std::optional<platform::FolderEntry>& volume,
         const std::function<bool()>& isCancelled, std::atomic<std::uint64_t>* entriesWalked, LinkSet& seen,
         std::vector<LinkKey>* counted)
        : walker_(walker), volume_(volume), isCancelled_(isCancelled), entriesWalked_(entriesWalked),
          seen_(seen), counted_(counted) {}

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { flushCount(); }

    bool cancelled() const { return cancelled_; }

    void leaveToEarlierEntries(const LinkOwners& owners, std::size_t unit) {
        owners_ = &owners;
        unit_ = unit;
    }

    // The node of the open folder `folder` (none: it could not be opened) at
    // `depth`, trimmed; the top level reports `progress`.
    DiskMapNode folder(platform::OpenFolder* folder, std::string name, std::string path, int depth,
                       const std::function<void(double)>* progress) {
        platform::FolderNames names;
        if (folder == nullptr || !folder->list(names)) {
            return unreadableFolder(std::move(name), std::move(path));
        }
        DiskMapNode node{std::move(name), std::move(path), 0, true, {}, 0, 0};
        const std::size_t count = names.size();
        const auto report = [&](std::size_t i) {
            if (progress != nullptr && *progress) {
                (*progress)(static_cast<double>(i + 1) /
                            static_cast<double>(std::max<std::size_t>(count, 1)));
            }
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (askCancelled()) {
                break;
            }
            auto child = childNode(*folder, names, i, node.path, depth + 1);
            if (child) {
                node.bytes += child->bytes;
                node.unreadable += child->unreadable;
                node.children.push_back(std::move(*child));
            }
            report(i);
            if (cancelled_) {
                break;
            }
        }
        node = DiskMapScanner::trimmed(std::move(node), depth);
        // Files get their path only once kept: most of a wide folder's are cut.
        for (auto& child : node.children) {
            if (child.path.empty()) {
                child.path = node.path + "/" + child.name;
            }
        }
        return node;
    }

    // The node of entry `i` of `parent` at `depth`; none when it is left
    // out (unreadable, a link, on another volume).
    std::optional<DiskMapNode> childNode(platform::OpenFolder& parent, const platform::FolderNames& names,
                                         std::size_t i, const std::string& parentPath, int depth) {
        countEntry();
        if (names.names[i].kind == Kind::symbolicLink) {
            return std::nullopt;
        }
        const char* name = names.name(i);
        const auto entry = parent.entry(name);
        if (!entry || entry->kind == Kind::symbolicLink || !onVolume(*entry)) {
            return std::nullopt;
        }
        if (entry->kind != Kind::folder) {
            return DiskMapNode{name, {}, fileBytes(*entry), false, {}, 0, 0};
        }
        std::string path = parentPath + "/" + name;
        if (depth < DiskMapScanner::keptDepth) {
            const auto opened = parent.openFolder(name);
            return folder(opened.get(), name, std::move(path), depth, nullptr);
        }
        const auto opened = parent.openFolder(name);
        if (!opened) {
            return unreadableFolder(name, std::move(path));
        }
        auto sum = measure(*opened, path, depth);
        return DiskMapNode{name, std::move(path), sum.bytes, true, {}, 0, sum.unreadable};
    }

private:
    struct Sum {
        std::int64_t bytes = 0;
        std::int64_t unreadable = 0;
    };

    // What the folder at `depth` holds, keeping no nodes: below the kept
    // levels only the sums travel up. `path` is its own and is given back
    // as it came.
    Sum measure(platform::OpenFolder& folder, std::string& path, int depth) {
        platform::FolderNames names;
        if (!folder.list(names)) {
            return Sum{0, 1};
        }
        Sum sum;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (askCancelled()) {
                break;
            }
            countEntry();
            if (names.names[i].kind == Kind::symbolicLink) {
                continue;
            }
            const char* name = names.name(i);
            const auto entry = folder.entry(name);
            if (!entry || entry->kind == Kind::symbolicLink || !onVolume(*entry)) {
                continue;
            }
            if (entry->kind != Kind::folder) {
                sum.bytes += fileBytes(*entry);
                continue;
            }
            const auto length = path.size();
            path.push_back('/');
            path.append(name);
            if (depth + 1 < DiskMapScanner::maxWalkDepth) {
                if (const auto opened = folder.openFolder(name)) {
                    const auto inner = measure(*opened, path, depth + 1);
                    sum.bytes += inner.bytes;
                    sum.unreadable += inner.unreadable;
                } else {
                    sum.unreadable += 1;
                }
            } else {
                sum.bytes += whole(path);
            }
            path.resize(length);
            if (cancelled_) {
                break;
            }
        }
        return sum;
    }

    // A folder this deep is measured in one walk that keeps no stack of ours
    // (a tree nested thousands deep would otherwise hold a descriptor and
    // a frame for each level); what cannot be read inside counts nothing.
    std::int64_t whole(const std::string& path) {
        if (askCancelled()) {
            return 0;
        }
        const auto usage = walker_.usage(path, {});
        std::int64_t bytes = usage.singlyLinkedBytes;
        for (const auto& linked : usage.linkedFiles) {
            platform::FolderEntry entry;
            entry.device = linked.device;
            entry.inode = linked.inode;
            entry.linkCount = 2;
            entry.allocatedBytes = linked.allocatedBytes;
            bytes += fileBytes(entry);
        }
        return bytes;
    }

    bool askCancelled() {
        if (!cancelled_ && isCancelled_ && isCancelled_()) {
            cancelled_ = true;
        }
        return cancelled_;
    }

    bool onVolume(const platform::FolderEntry& entry) const { return !volume_ || volume_->sameVolume(entry); }

    std::int64_t fileBytes(const platform::FolderEntry& entry) {
        if (entry.linkCount > 1 && entry.inode != 0) {
            const LinkKey key{entry.device, entry.inode};
            if (owners_ != nullptr) {
                if (const auto owner = owners_->find(key); owner != owners_->end() && owner->second < unit_) {
                    return 0;
                }
            }
            if (!seen_.insert(key).second) {
                return 0;
            }
            if (counted_ != nullptr) {
                counted_->push_back(key);
            }
        }
        return entry.allocatedBytes;
    }

    void countEntry() {
        if (++pendingCount_ >= kCountBatch) {
            flushCount();
        }
    }

    void flushCount() {
        if (entriesWalked_ != nullptr && pendingCount_ > 0) {
            entriesWalked_->fetch_add(pendingCount_, std::memory_order_relaxed);
        }
        pendingCount_ = 0;
    }

    const platform::FolderWalker& walker_;
    const std::optional<platform::FolderEntry>& volume_;
    const std::function<bool()>& isCancelled_;
    std::atomic<std::uint64_t>* entriesWalked_;
    LinkSet& seen_;
    std::vector<LinkKey>* counted_;
    const LinkOwners* owners_ = nullptr;
    std::size_t unit_ = 0;
    bool cancelled_ = false;
    std::uint64_t pendingCount_ = 0;
};

// One top-level entry of a parallel scan, walked apart.
struct Unit {
    std::optional<DiskMapNode> node;
    // The files with several links it counted, in the order met.
    std::vector<LinkKey> counted;
    bool cancelled = false;
};

} // namespace

DiskMapScanner::DiskMapScanner(const platform::FolderWalker& walker, std::size_t threads)
    : walker_(walker), threads_(std::max<std::size_t>(threads, 1)) {}

std::optional<DiskMapNode> DiskMapScanner::scan(const std::string& rawPath,
                                                const std::function<bool()>& isCancelled,
                                                const std::function<void(double)>& progress,
                                                std::atomic<std::uint64_t>* entriesWalked) const {
    std::string path = rawPath;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const auto volume = walker_.entry(path);
    const auto root = walker_.openFolder(path);
    LinkSet seen;

    if (threads_ == 1) {
        Walk walk(walker_, volume, isCancelled, entriesWalked, seen, nullptr);
        auto node = walk.folder(root.get(), lastComponent(path), path, 0, &progress);
        if (walk.cancelled()) {
            return std::nullopt;
        }
        return node;
    }

    platform::FolderNames names;
    if (!root || !root->list(names)) {
        return unreadableFolder(lastComponent(path), path);
    }
    const std::size_t count = names.size();
    std::vector<Unit> units(count);
    std::mutex reportLock;
    std::vector<bool> finished(count, false);
    std::size_t reported = 0;
    bool stopReporting = false;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            Unit& unit = units[i];
            LinkSet local;
            {
                Walk walk(walker_, volume, isCancelled, entriesWalked, local, &unit.counted);
                if (isCancelled && isCancelled()) {
                    unit.cancelled = true;
                } else {
                    unit.node = walk.childNode(*root, names, i, path, 1);
                    unit.cancelled = walk.cancelled();
                }
            }
            // Reported in listing order, as a single thread would, each
            // once every entry before it is done.
            std::lock_guard lock(reportLock);
            finished[i] = true;
            stopReporting = stopReporting || unit.cancelled;
            while (reported < count && finished[reported] && !stopReporting) {
                ++reported;
                if (progress) {
                    progress(static_cast<double>(reported) / static_cast<double>(count));
                }
            }
        }
    };
    runOnThreads(work, count);
    if (std::any_of(units.begin(), units.end(), [](const Unit& unit) { return unit.cancelled; })) {
        return std::nullopt;
    }

    // Each entry counted its own links as if it came first. A file met by
    // several entries belongs to the first in listing order; an entry that
    // counted one an earlier entry owns is walked again leaving those to
    // them, which is what a single thread would have counted.
    LinkOwners owners;
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& key : units[i].counted) {
            owners.try_emplace(key, i);
        }
    }
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < count; ++i) {
        Unit& unit = units[i];
        const bool shared = std::any_of(unit.counted.begin(), unit.counted.end(),
                                        [&](const LinkKey& key) { return owners.at(key) < i; });
        if (!shared || !unit.node) {
            continue;
        }
        if (unit.node->isFolder) {
            again.push_back(i);
        } else {
            unit.node->bytes = 0;
        }
    }
    next = 0;
    runOnThreads(
        [&] {
            for (std::size_t at = next++; at < again.size(); at = next++) {
                const std::size_t i = again[at];
                LinkSet local;
                Walk walk(walker_, volume, isCancelled, nullptr, local, nullptr);
                walk.leaveToEarlierEntries(owners, i);
                units[i].node = walk.childNode(*root, names, i, path, 1);
                units[i].cancelled = walk.cancelled();
            }
        },
        again.size());
    if (std::any_of(units.begin(), units.end(), [](const Unit& unit) { return unit.cancelled; })) {
        return std::nullopt;
    }

    DiskMapNode node{lastComponent(path), path, 0, true, {}, 0, 0};
    for (auto& unit : units) {
        if (!unit.node) {
            continue;
        }
        node.bytes += unit.node->bytes;
        node.unreadable += unit.node->unreadable;
        node.children.push_back(std::move(*unit.node));
    }
    node = trimmed(std::move(node), 0);
    for (auto& child : node.children) {
        if (child.path.empty()) {
            child.path = node.path + "/" + child.name;
        }
    }
    return node;
}

void DiskMapScanner::runOnThreads(const std::function<void()>& work, std::size_t tasks) const {
    platform::runOnThreads(work, tasks, threads_);
}

bool DiskMapScanner::namePrecedes(const std::string& a, const std::string& b) {
    if (isAscii(a) && isAscii(b)) {
        return a < b;
    }
    const bool aValid = platform::isValidUtf8(a);
    const bool bValid = platform::isValidUtf8(b);
    if (aValid != bValid) {
        return aValid;
    }
    if (!aValid) {
        return a < b;
    }
    // UTF-8 keeps the order of scalar values byte for byte. Two names that
    // compose alike are still two entries: their bytes settle it.
    const auto composedA = UnicodeText::composed(a);
    const auto composedB = UnicodeText::composed(b);
    return composedA != composedB ? composedA < composedB : a < b;
}

DiskMapNode DiskMapScanner::trimmed(DiskMapNode node, int depth) {
    node.otherBytes = 0;
    if (depth >= keptDepth) {
        node.children.clear();
        return node;
    }
    const auto larger = [](const DiskMapNode& a, const DiskMapNode& b) {
        if (a.bytes != b.bytes) {
            return a.bytes > b.bytes;
        }
        return namePrecedes(a.name, b.name);
    };
    if (node.children.size() <= keptChildren) {
        std::sort(node.children.begin(), node.children.end(), larger);
        return node;
    }
    const auto kept = node.children.begin() + static_cast<std::ptrdiff_t>(keptChildren);
    std::partial_sort(node.children.begin(), kept, node.children.end(), larger);
    for (auto it = kept; it != node.children.end(); ++it) {
        node.otherBytes += it->bytes;
    }
    node.children.erase(kept, node.children.end());
    return node;
}
