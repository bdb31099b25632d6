/*
 * Loads the cached tree, runs scans in the background and folds their results into the tree, the
 * trail and the cache file. A walk reads no member of the model: it posts progress and its result
 * to the main loop, where each callback checks that the model still lives and that its scan is
 * still the current one. Placing a result publishes a new trail and snapshot and queues a save.
 * Reviewable byte counts are remembered by path and dropped whenever the tree or the exclusions
 * change.
 */
#include "Features/Cleaner/DiskMap/DiskMapModel.h"

#include "Features/Cleaner/DiskMap/CancelFlag.h"
#include "Features/Cleaner/DiskMap/DiskMapActions.h"
#include "Features/Cleaner/Engine/CleanupExclusions.h"
#include "Features/Cleaner/Engine/CleanupRule.h"
#include "Platform/Background.h"
#include "Platform/Clock.h"
#include "Platform/FileEntries.h"
#include "Platform/RunLoop.h"
#include "Platform/Workspace.h"

#include <algorithm>
#include <utility>

namespace {

// 2001-01-01T00:00:00Z in seconds since 1970.
constexpr double kUnixSecondsAt2001 = 978307200;

} // namespace

DiskMapModel::DiskMapModel(std::string root, DiskMapCacheStore store, DiskMapScanner scanner,
                           Dependencies dependencies)
    : root_(std::move(root)), store_(std::move(store)), scanner_(scanner),
      dependencies_(std::move(dependencies)),
      storage_(store_.fileURL(), dependencies_.background, dependencies_.runLoop, dependencies_.clock),
      entriesWalked_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      self_(std::make_shared<DiskMapModel*>(this)) {
    refreshExclusions();
    if (auto cached = store_.read()) {
        // The trail copies the root before the next line moves the snapshot away; in the other
        // order it would copy a moved-from tree.
        trail_.set({cached->root});
        snapshot_.set(std::move(*cached));
    }
}

// Signals the walk without waiting for it. What the walk posts afterwards finds its weak pointer
// expired, since self_ goes with the model.
DiskMapModel::~DiskMapModel() {
    if (scanFlag_) {
        scanFlag_->set();
    }
}

std::uint64_t DiskMapModel::entriesWalked() const {
    return entriesWalked_->load(std::memory_order_relaxed);
}

void DiskMapModel::scan() {
    scan(root_, true);
}

// `replacingRoot` is handed on to place(): true swaps the whole map, false puts the result at its
// own path in the present tree.
void DiskMapModel::scan(const std::string& path, bool replacingRoot) {
    if (isScanning_.get()) {
        return;
    }
    isScanning_.set(true);
    progress_.set(0.0);
    // Besides stopping the walk, the flag identifies the scan: callbacks compare it with
    // scanFlag_, so late posts of an earlier scan cannot touch a newer one.
    auto flag = std::make_shared<CancelFlag>();
    scanFlag_ = flag;
    // A cancelled walk may still be counting: the new scan counts apart.
    entriesWalked_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::weak_ptr<DiskMapModel*> weak = self_;
    auto& main = dependencies_.runLoop;
    // Everything the walk needs is captured by value, and the shared counter lives as long as the
    // task. The run loop is captured by reference, so it must outlive the walk.
    dependencies_.background.run(
        [&main, weak, flag, counter = entriesWalked_, scanner = scanner_, path, replacingRoot] {
            auto node = scanner.scan(
                path, [&flag] { return flag->isSet(); },
                [&main, weak, flag](double fraction) {
                    main.post([weak, flag, fraction] {
                        auto self = weak.lock();
                        if (!self || (*self)->scanFlag_ != flag || !(*self)->isScanning_.get()) {
                            return;
                        }
                        // Progress can only rise: a post of 0.3 arriving after 0.5 is dropped.
                        if (fraction > (*self)->progress_.get()) {
                            (*self)->progress_.set(fraction);
                        }
                    });
                },
                counter.get());
            // The node is moved into the callback, and `mutable` lets it be moved out again into
            // place(), which spares copies of a large tree.
            main.post([weak, flag, node = std::move(node), replacingRoot]() mutable {
                auto self = weak.lock();
                // Cancelled (or replaced by a later scan): the result is not ours.
                if (!self || flag->isSet() || (*self)->scanFlag_ != flag || !node) {
                    return;
                }
                DiskMapModel& model = **self;
                // The scan is marked as ended before the new tree is published, so enter() and
                // goBack() are no longer ignored by then.
                model.scanFlag_.reset();
                model.isScanning_.set(false);
                model.progress_.set(1.0);
                model.place(std::move(*node), replacingRoot);
            });
        });
}

// Returns at once while the walk winds down by itself. Dropping the flag makes its remaining posts
// fail their checks, so a new scan can start right away.
void DiskMapModel::cancel() {
    if (scanFlag_) {
        scanFlag_->set();
        scanFlag_.reset();
    }
    if (isScanning_.get()) {
        isScanning_.set(false);
    }
}

void DiskMapModel::place(DiskMapNode node, bool replacingRoot) {
    // The counts are keyed by path alone, and a rescan can change the sizes behind the same paths.
    reviewableCache_.clear();
    if (replacingRoot || !snapshot_.get()) {
        trail_.set({node});
        snapshot_.set(DiskMapSnapshot{dependencies_.clock.now(), std::move(node)});
    } else {
        const auto path = node.path;
        auto root = replacing(node, snapshot_.get()->root);
        trail_.set(trail(path, root));
        // A partial rescan keeps the old date, since the rest of the map is no newer than before.
        snapshot_.set(DiskMapSnapshot{snapshot_.get()->date, std::move(root)});
    }
    // The callback owns a copy of the snapshot, so later changes to the model do not reach the
    // text being saved.
    storage_.save(
        [snapshot = *snapshot_.get()]() -> platform::Expected<std::string> {
            if (auto text = DiskMapCacheStore::encode(snapshot)) {
                return std::move(*text);
            }
            return platform::Error::withMessage("the disk map does not encode");
        },
        {});
}

// Returns a copy of `tree` with `node` in place of the entry at the same path. For "/h/a/b" it
// descends through "/h" and "/h/a" and returns a sibling "/h/c" as it was. Without a matching path
// the result equals `tree`.
DiskMapNode DiskMapModel::replacing(const DiskMapNode& node, const DiskMapNode& tree) {
    if (tree.path == node.path) {
        return node;
    }
    // The '/' test keeps a node at "/h/ab" from being looked for under "/h/a".
    if (!(node.path.size() > tree.path.size() && node.path.starts_with(tree.path) &&
          node.path[tree.path.size()] == '/')) {
        return tree;
    }
    DiskMapNode result = tree;
    for (auto& child : result.children) {
        child = replacing(node, child);
    }
    return result;
}

// Copies the nodes from the root down to `path`: for "/h/a/b" these are "/h", "/h/a" and "/h/a/b".
// If "b" is not among the kept children, the trail ends at "/h/a"; the root is in the result in
// any case.
std::vector<DiskMapNode> DiskMapModel::trail(const std::string& path, const DiskMapNode& tree) {
    std::vector<DiskMapNode> result{tree};
    const DiskMapNode* at = &tree;
    while (at->path != path) {
        const auto next =
            std::find_if(at->children.begin(), at->children.end(), [&](const DiskMapNode& child) {
                return child.path == path || (path.size() > child.path.size() &&
                                              path.starts_with(child.path) && path[child.path.size()] == '/');
            });
        if (next == at->children.end()) {
            break;
        }
        at = &*next;
        result.push_back(*at);
    }
    return result;
}

void DiskMapModel::enter(const DiskMapNode& node) {
    if (!node.isFolder || isScanning_.get()) {
        return;
    }
    // `node` may lie inside the trail that is about to be replaced.
    const bool trimmed = node.children.empty() && node.otherBytes == 0 && node.bytes > 0;
    const std::string path = node.path;
    auto trail = trail_.get();
    trail.push_back(node);
    trail_.set(std::move(trail));
    // A folder of 500 bytes with neither children nor otherBytes had its contents cut, so it is
    // scanned now; one of 0 bytes is taken as empty.
    if (trimmed) {
        scan(path, false);
    }
}

void DiskMapModel::goBack(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= trail_->size() || isScanning_.get()) {
        return;
    }
    auto trail = trail_.get();
    // Index 0 leaves the root alone, and the last index leaves the trail as it was.
    trail.resize(static_cast<std::size_t>(index) + 1);
    trail_.set(std::move(trail));
}

void DiskMapModel::forget() {
    // Comes first, so that a walk ending later cannot place and save a map again after the file is
    // removed.
    cancel();
    storage_.remove();
    reviewableCache_.clear();
    snapshot_.set(std::nullopt);
    trail_.set({});
}

std::int64_t DiskMapModel::reviewableBytes() {
    return snapshot_.get() ? reviewableBytes(snapshot_.get()->root) : 0;
}

// A hit returns the stored count without looking at the node's bytes, which is why every change of
// tree or exclusions must clear the cache. Just the node asked for is stored, not its descendants.
std::int64_t DiskMapModel::reviewableBytes(const DiskMapNode& node) {
    if (const auto found = reviewableCache_.find(node.path); found != reviewableCache_.end()) {
        return found->second;
    }
    const auto bytes =
        DiskMapActions::reviewableBytes(node, dependencies_.places, dependencies_.policy, exclusions_.get());
    reviewableCache_.emplace(node.path, bytes);
    return bytes;
}

// The rule's minimum size plays no part here, so a small node can have a category and still count
// 0 reviewable bytes.
std::optional<CleanerCategory> DiskMapModel::safeCategory(const DiskMapNode& node) const {
    if (const auto* rule = DiskMapActions::safeRule(node.path, dependencies_.places, dependencies_.policy,
                                                    exclusions_.get())) {
        return rule->category;
    }
    return std::nullopt;
}

bool DiskMapModel::refreshExclusions() {
    auto paths = dependencies_.excludedPaths ? dependencies_.excludedPaths() : std::vector<std::string>{};
    // Compared in order, so the same folders listed differently count as a change. An empty list
    // on the first call returns false and leaves exclusions_ null, which means no exclusions.
    if (paths == excludedPaths_) {
        return false;
    }
    // The list is stored first because the exclusions are built from the member. The shared
    // pointer below has an empty owner, so it never deletes the entries it points at.
    excludedPaths_ = std::move(paths);
    // The entries outlive the model: lent, not shared.
    exclusions_ = excludedPaths_.empty()
                      ? nullptr
                      : std::make_unique<CleanupExclusions>(
                            excludedPaths_, std::shared_ptr<const platform::FileEntries>(
                                                std::shared_ptr<const void>(), &dependencies_.entries));
    reviewableCache_.clear();
    return true;
}

// Asks the file system on each call, so the date can be newer than the map. None when the item is
// gone or has no modification time.
std::optional<double> DiskMapModel::modificationDate(const DiskMapNode& node) const {
    const auto status = dependencies_.entries.status(node.path);
    if (!status.exists() || !status.modified) {
        return std::nullopt;
    }
    // Moves the time from the 1970 epoch to the 2001 one: 978307260 becomes 60.
    return *status.modified - kUnixSecondsAt2001;
}

void DiskMapModel::showInFinder(const DiskMapNode& node) {
    dependencies_.workspace.activateFileViewerSelectingURLs({node.path});
}
