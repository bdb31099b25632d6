#pragma once

#include "Shared/Models/ZodizPage.h"

#include <string>
#include <string_view>
#include <vector>

class ModuleRegistry;
struct TavrinSettings;

// The one rule set for the order of the notch pages: how the user's stored
// order ranks the six pages, which of them the user may move, and the order
// to store after a move. The stored order may name a page by its key or by
// its older Spanish title, name pages that do not exist or name one twice;
// all of that is tolerated, and a move always answers a clean list of the
// six page keys. Pure functions; main thread only, as they read the
// registry's current layout.
class ZodizPageEditor final {
public:
    ZodizPageEditor() = delete;

    // Where a page stands when the order names it in neither form.
    static constexpr int unorderedRank = 999;

    // The index of the first entry that names the page by key, else of the
    // first that names it by its older title, else `unorderedRank`. Entries
    // equal up to canonical Unicode equivalence count as equal.
    static int rank(ZodizPage page, const std::vector<std::string>& pageOrder);
    // All six pages, by rank, equal ranks in declared order.
    static std::vector<ZodizPage> sorted(const TavrinSettings& settings);
    // The pages of `sorted` whose owning module is active in the registry's
    // current layout; hidden pages stay, ownerless pages never move.
    static std::vector<ZodizPage> editablePages(const TavrinSettings& settings,
                                                const ModuleRegistry& registry);
    // `sorted` as page keys after `page` swapped places with the editable
    // page `step` editable places away; unchanged when the page cannot move.
    static std::vector<std::string> order(ZodizPage page, int step, const TavrinSettings& settings,
                                          const ModuleRegistry& registry);
};
