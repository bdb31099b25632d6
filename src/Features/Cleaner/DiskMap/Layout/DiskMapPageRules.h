#pragma once

#include "Features/Cleaner/DiskMap/DiskMapNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the disk map page and its detail panel decide apart from drawing:
// which of its contents shows, how wide the panel is, which node the panel
// describes, and every text they word. Texts use the application's tables
// and locale. Safe on any thread.
namespace DiskMapPageRules {

enum class Content {
    // A folder is on show: summary, controls, the map card and its footer.
    map,
    // The first scan runs and there is nothing to show yet.
    scanning,
    empty,
};

Content content(bool hasCurrentFolder, bool isScanning);

// The detail panel's width beside a map area `width` wide: a third of it,
// kept between a readable and a sensible maximum.
int panelWidth(double width);

// The node the panel describes in `folder`: the selection while it is still
// one of its children, else the largest child that holds bytes, else the
// folder itself.
const DiskMapNode& shown(const DiskMapNode& folder, const std::optional<DiskMapNode>& selected);

// The summary's caption beside the home folder's size; `volumeTotal` is none
// when the volume's capacity cannot be read.
std::string summaryCaption(std::optional<std::int64_t> volumeTotal);
// The footer's texts; none where the footer leaves the item out.
std::optional<std::string> scannedAt(std::optional<double> date, double now);
std::optional<std::string> unreadable(std::int64_t count);
// The scanning state's count of entries met so far.
std::string entriesWalked(std::uint64_t count);

// The panel's view of a node: its share of home, its largest children with
// bytes (at most five), and what its note says.
double share(std::int64_t bytes, std::int64_t home);
std::vector<const DiskMapNode*> largest(const DiskMapNode& node);

enum class Note {
    none,
    // A safe rule covers the node as a whole.
    safe,
    // Safe rules cover part of what the folder holds.
    inside,
};

struct Detail {
    Note note = Note::none;
    // The note's words; empty without a note.
    std::string noteText;
    // Whether the panel offers to review the space in the cleaner.
    bool offersReview = false;
};

// `reviewableInside` is what safe rules cover inside the node, asked only of
// folders no rule covers whole.
Detail detail(bool covered, bool isFolder, std::int64_t reviewableInside);
// The modification line; none when the date cannot be read.
std::optional<std::string> modifiedAt(std::optional<double> date, double now);

} // namespace DiskMapPageRules
