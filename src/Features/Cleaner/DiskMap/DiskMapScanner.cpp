#include "Features/Cleaner/DiskMap/DiskMapScanner.h"

#include "Platform/WorkerThreads.h"

#include "Platform/FolderWalker.h"
#include "Platform/Utf8.h"
#include "Shared/Utilities/UnicodeText.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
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

// Files get their path only once kept: most of a wide folder's are cut.
void givePaths(DiskMapNode& node) {
    for (auto& child : node.children) {
        if (child.path.empty()) {
            child.path = node.path + "/" + child.name;
        }
        givePaths(child);
    }
}

// The entry `i` of `folder` when it counts: none for a link, for one gone
// since it was listed and for one on another volume.
std::optional<platform::FolderEntry> countedEntry(const platform::OpenFolder& folder,
                                                  const platform::FolderNames& names, std::size_t i,
                                                  const std::optional<platform::FolderEntry>& volume) {
    if (names.names[i].kind == Kind::symbolicLink) {
        return std::nullopt;
    }
    auto entry = folder.entry(names.name(i));
    if (!entry || entry->kind == Kind::symbolicLink || (volume && !volume->sameVolume(*entry))) {
        return std::nullopt;
    }
    return entry;
}

bool hasOtherLinks(const platform::FolderEntry& entry) {
    return entry.linkCount > 1 && entry.inode != 0;
}

// Adds entries to the shared counter of a walk, a batch at a time.
class EntryCounter final {
public:
    explicit EntryCounter(std::atomic<std::uint64_t>* total) : total_(total) {}
    EntryCounter(const EntryCounter&) = delete;
    EntryCounter& operator=(const EntryCounter&) = delete;
    ~EntryCounter() { flush(); }

    void add() {
        if (++pending_ >= kCountBatch) {
            flush();
        }
    }

private:
    void flush() {
        if (total_ != nullptr && pending_ > 0) {
            total_->fetch_add(pending_, std::memory_order_relaxed);
        }
        pending_ = 0;
    }

    std::atomic<std::uint64_t>* total_;
    std::uint64_t pending_ = 0;
};

// What the scan keeps of a folder until every walk has ended and
// the files with several links can be given to the first path met.
struct Walked;

// One step of a measured folder, in listing order: a file with several
// links, or (inode 0, which no such file has) the subfolder `apart[bytes]`
// that another thread walked.
struct Step {
    LinkKey key;
    std::int64_t bytes = 0;
};

// A child of a kept folder: a file, with its key when it has other links,
// or a subfolder's walk.
struct KeptChild {
    std::string name;
    std::int64_t bytes = 0;
    LinkKey key;
    std::unique_ptr<Walked> folder;
};

struct Walked {
    std::string name;
    std::string path;
    int depth = 0;
    // What could not be opened or listed, itself included.
    std::int64_t unreadable = 0;
    // Above the kept depth: every child that counts.
    std::vector<KeptChild> children;
    // From it on: only the sums and the steps.
    std::int64_t singlyLinkedBytes = 0;
    std::vector<Step> steps;
    std::vector<std::unique_ptr<Walked>> apart;
};

// A scan whose threads share out folders at any depth: a thread meeting a
// subfolder while another waits for work hands it over (one thread alone
// walks everything itself, in listing order). Nothing is counted
// for a file with several links until all have ended; then the whole is
// settled in listing order, so the tree is the one a single thread makes.
class Scan final {
public:
    Scan(const platform::FolderWalker& walker, const std::optional<platform::FolderEntry>& volume,
         const std::function<bool()>& isCancelled, const std::function<void(double)>& progress,
         std::atomic<std::uint64_t>* entriesWalked, std::size_t threads)
        : walker_(walker), volume_(volume), isCancelled_(isCancelled), progress_(progress),
          entriesWalked_(entriesWalked), threads_(threads) {}

    // The tree of the listed root `root`, or none once cancelled.
    std::optional<DiskMapNode> run(platform::OpenFolder& root, const platform::FolderNames& names,
                                   std::string name, std::string path) {
        root_ = &root;
        rootNames_ = &names;
        const std::size_t count = names.size();
        top_.resize(count);
        pending_.assign(count, 1);
        rootWalked_.name = std::move(name);
        rootWalked_.path = std::move(path);
        for (std::size_t i = 0; i < count; ++i) {
            queue_.push_back(Task{i, nullptr, nullptr});
        }
        outstanding_ = count;
        queued_ = count;
        platform::runOnThreads([this] { work(); }, threads_, threads_);
        if (cancelled_.load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        for (auto& child : top_) {
            if (child) {
                rootWalked_.children.push_back(std::move(*child));
            }
        }
        LinkSet seen;
        return settled(rootWalked_, seen);
    }

private:
    struct Task {
        std::size_t unit = 0;
        // None: the root's entry `unit`.
        std::unique_ptr<platform::OpenFolder> folder;
        Walked* target = nullptr;
    };

    void work() {
        EntryCounter counter(entriesWalked_);
        for (;;) {
            Task task;
            {
                std::unique_lock lock(mutex_);
                idle_.fetch_add(1, std::memory_order_relaxed);
                ready_.wait(lock, [&] { return !queue_.empty() || outstanding_ == 0; });
                idle_.fetch_sub(1, std::memory_order_relaxed);
                if (queue_.empty()) {
                    return;
                }
                task = std::move(queue_.front());
                queue_.pop_front();
                queued_.fetch_sub(1, std::memory_order_relaxed);
            }
            if (task.folder == nullptr) {
                if (!askCancelled()) {
                    top_[task.unit] =
                        keptChild(*root_, *rootNames_, task.unit, rootWalked_, task.unit, counter);
                }
            } else {
                walk(*task.folder, *task.target, task.unit, counter);
            }
            task.folder.reset();
            finish(task.unit);
        }
    }

    void finish(std::size_t unit) {
        std::lock_guard lock(mutex_);
        --pending_[unit];
        // Each top-level entry reported in listing order, as a single thread
        // would, once it and every one before it is done.
        while (reported_ < pending_.size() && pending_[reported_] == 0 &&
               !cancelled_.load(std::memory_order_relaxed)) {
            ++reported_;
            if (progress_) {
                progress_(static_cast<double>(reported_) / static_cast<double>(pending_.size()));
            }
        }
        if (--outstanding_ == 0) {
            ready_.notify_all();
        }
    }

    // True when a thread waits for work and few are queued.
    bool shouldHandOver() const {
        return idle_.load(std::memory_order_relaxed) > 0 &&
               queued_.load(std::memory_order_relaxed) < threads_;
    }

    void handOver(std::size_t unit, std::unique_ptr<platform::OpenFolder> folder, Walked& target) {
        std::lock_guard lock(mutex_);
        ++pending_[unit];
        ++outstanding_;
        queue_.push_back(Task{unit, std::move(folder), &target});
        queued_.fetch_add(1, std::memory_order_relaxed);
        ready_.notify_one();
    }

    void walk(platform::OpenFolder& folder, Walked& target, std::size_t unit, EntryCounter& counter) {
        if (target.depth < DiskMapScanner::keptDepth) {
            keep(folder, target, unit, counter);
        } else {
            std::string path = target.path;
            measure(folder, target, path, target.depth, unit, counter);
        }
    }

    // Lists `folder` into `into` (counting it unreadable when it cannot be)
    // and hands each entry's index to `each`, until cancelled.
    template <class Each> void forEachEntry(platform::OpenFolder& folder, Walked& into, Each&& each) {
        platform::FolderNames names;
        if (!folder.list(names)) {
            into.unreadable += 1;
            return;
        }
        for (std::size_t i = 0; i < names.size() && !askCancelled(); ++i) {
            each(names, i);
        }
    }

    void keep(platform::OpenFolder& folder, Walked& into, std::size_t unit, EntryCounter& counter) {
        forEachEntry(folder, into, [&](const platform::FolderNames& names, std::size_t i) {
            if (auto child = keptChild(folder, names, i, into, unit, counter)) {
                into.children.push_back(std::move(*child));
            }
        });
    }

    std::optional<KeptChild> keptChild(platform::OpenFolder& parent, const platform::FolderNames& names,
                                       std::size_t i, const Walked& parentWalked, std::size_t unit,
                                       EntryCounter& counter) {
        counter.add();
        const auto entry = countedEntry(parent, names, i, volume_);
        if (!entry) {
            return std::nullopt;
        }
        KeptChild child{names.name(i), 0, {}, nullptr};
        if (entry->kind != Kind::folder) {
            child.bytes = entry->allocatedBytes;
            if (hasOtherLinks(*entry)) {
                child.key = LinkKey{entry->device, entry->inode};
            }
            return child;
        }
        child.folder = std::make_unique<Walked>();
        Walked& folder = *child.folder;
        folder.name = child.name;
        folder.path = parentWalked.path + "/" + child.name;
        folder.depth = parentWalked.depth + 1;
        auto opened = parent.openFolder(names.name(i));
        if (!opened) {
            folder.unreadable = 1;
        } else if (shouldHandOver()) {
            handOver(unit, std::move(opened), folder);
        } else {
            walk(*opened, folder, unit, counter);
        }
        return child;
    }

    // Adds what the folder at `depth` holds to `into`; `path` is the
    // folder's own and is given back as it came.
    void measure(platform::OpenFolder& folder, Walked& into, std::string& path, int depth, std::size_t unit,
                 EntryCounter& counter) {
        forEachEntry(folder, into, [&](const platform::FolderNames& names, std::size_t i) {
            counter.add();
            const auto entry = countedEntry(folder, names, i, volume_);
            if (!entry) {
                return;
            }
            if (entry->kind != Kind::folder) {
                if (hasOtherLinks(*entry)) {
                    into.steps.push_back(Step{LinkKey{entry->device, entry->inode}, entry->allocatedBytes});
                } else {
                    into.singlyLinkedBytes += entry->allocatedBytes;
                }
                return;
            }
            const char* name = names.name(i);
            const auto length = path.size();
            path.push_back('/');
            path.append(name);
            if (depth + 1 >= DiskMapScanner::maxWalkDepth) {
                whole(path, into);
            } else if (auto opened = folder.openFolder(name); !opened) {
                into.unreadable += 1;
            } else if (shouldHandOver()) {
                auto apart = std::make_unique<Walked>();
                apart->path = path;
                apart->depth = depth + 1;
                into.steps.push_back(Step{LinkKey{}, static_cast<std::int64_t>(into.apart.size())});
                Walked& target = *apart;
                into.apart.push_back(std::move(apart));
                handOver(unit, std::move(opened), target);
            } else {
                measure(*opened, into, path, depth + 1, unit, counter);
            }
            path.resize(length);
        });
    }

    // A folder this deep is measured in one walk that keeps no stack of ours
    // (a tree nested thousands deep would otherwise hold a descriptor and
    // a frame for each level); what cannot be read inside counts nothing.
    void whole(const std::string& path, Walked& into) {
        if (askCancelled()) {
            return;
        }
        const auto usage = walker_.usage(path, {});
        into.singlyLinkedBytes += usage.singlyLinkedBytes;
        for (const auto& linked : usage.linkedFiles) {
            into.steps.push_back(Step{LinkKey{linked.device, linked.inode}, linked.allocatedBytes});
        }
    }

    bool askCancelled() {
        if (cancelled_.load(std::memory_order_relaxed)) {
            return true;
        }
        if (isCancelled_ && isCancelled_()) {
            cancelled_.store(true, std::memory_order_relaxed);
            return true;
        }
        return false;
    }

    static DiskMapNode settled(Walked& walked, LinkSet& seen) {
        if (walked.depth >= DiskMapScanner::keptDepth) {
            std::int64_t unreadable = 0;
            const auto bytes = settledBytes(walked, seen, unreadable);
            return DiskMapNode{
                std::move(walked.name), std::move(walked.path), bytes, true, {}, 0, unreadable};
        }
        DiskMapNode node{std::move(walked.name), std::move(walked.path), 0, true, {}, 0, walked.unreadable};
        node.children.reserve(walked.children.size());
        for (auto& child : walked.children) {
            if (child.folder != nullptr) {
                node.children.push_back(settled(*child.folder, seen));
                child.folder.reset();
            } else {
                const bool counts = child.key.inode == 0 || seen.insert(child.key).second;
                node.children.push_back(
                    DiskMapNode{std::move(child.name), {}, counts ? child.bytes : 0, false, {}, 0, 0});
            }
            node.bytes += node.children.back().bytes;
            node.unreadable += node.children.back().unreadable;
        }
        return DiskMapScanner::trimmed(std::move(node), walked.depth);
    }

    static std::int64_t settledBytes(const Walked& walked, LinkSet& seen, std::int64_t& unreadable) {
        std::int64_t bytes = walked.singlyLinkedBytes;
        unreadable += walked.unreadable;
        for (const auto& step : walked.steps) {
            if (step.key.inode == 0) {
                bytes += settledBytes(*walked.apart[static_cast<std::size_t>(step.bytes)], seen, unreadable);
            } else if (seen.insert(step.key).second) {
                bytes += step.bytes;
            }
        }
        return bytes;
    }

    const platform::FolderWalker& walker_;
    const std::optional<platform::FolderEntry>& volume_;
    const std::function<bool()>& isCancelled_;
    const std::function<void(double)>& progress_;
    std::atomic<std::uint64_t>* entriesWalked_;
    const std::size_t threads_;

    platform::OpenFolder* root_ = nullptr;
    const platform::FolderNames* rootNames_ = nullptr;
    Walked rootWalked_;
    std::vector<std::optional<KeptChild>> top_;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> queue_;
    // Tasks queued or running; the scan has ended when none are left.
    std::size_t outstanding_ = 0;
    // Per top-level entry, its tasks not yet ended.
    std::vector<std::size_t> pending_;
    std::size_t reported_ = 0;
    std::atomic<std::size_t> idle_{0};
    std::atomic<std::size_t> queued_{0};
    std::atomic<bool> cancelled_{false};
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
    platform::FolderNames names;
    if (!root || !root->list(names)) {
        return unreadableFolder(lastComponent(path), path);
    }
    auto node = Scan(walker_, volume, isCancelled, progress, entriesWalked, threads_)
                    .run(*root, names, lastComponent(path), path);
    if (node) {
        givePaths(*node);
    }
    return node;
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
