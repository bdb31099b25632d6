/*
 * Works out which pages belong to modules that are off, and what page order to store after a drag
 * in the list. The drag is solved on the editable pages alone, and the result is then written back
 * into the full stored order.
 */
#include "Features/MainWindow/Zodiz/ZodizPagesList.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Features/ZodizOverlay/ViewModels/ZodizPageEditor.h"

#include <algorithm>
#include <cstddef>

namespace ZodizPagesList {

std::vector<ZodizPage> offPages(const ModuleRegistry& registry) {
    std::vector<ZodizPage> off;
    for (const ZodizPage page : ZodizPages::allCases) {
        const auto owner = ModuleRegistry::owner(pageKey(page));
        if (owner && !registry.isActive(*owner, registry.layout())) {
            off.push_back(page);
        }
    }
    return off;
}

std::vector<std::string> order(const std::vector<int>& sources, int destination,
                               const TavrinSettings& settings, const ModuleRegistry& registry) {
    std::vector<ZodizPage> all = ZodizPageEditor::sorted(settings);
    const std::vector<ZodizPage> editable = ZodizPageEditor::editablePages(settings, registry);
    const int count = static_cast<int>(editable.size());

    // Flags instead of a list of offsets: a repeated source counts once, and the order in which
    // sources arrive does not matter.
    std::vector<bool> moving(editable.size(), false);
    for (const int source : sources) {
        if (source >= 0 && source < count) {
            moving[static_cast<std::size_t>(source)] = true;
        }
    }
    const int target = std::clamp(destination, 0, count);
    std::vector<ZodizPage> moved;
    std::vector<ZodizPage> staying;
    int insertAt = 0;
    for (int i = 0; i < count; ++i) {
        const ZodizPage page = editable[static_cast<std::size_t>(i)];
        if (moving[static_cast<std::size_t>(i)]) {
            moved.push_back(page);
        } else {
            staying.push_back(page);
            // Moved pages leave the list first, so the destination is recounted among those that
            // stay. Moving A of A B C D to 3 keeps B C D, counts B and C, inserts at 2 and gives B
            // C A D.
            if (i < target) {
                ++insertAt;
            }
        }
    }
    std::vector<ZodizPage> reordered = staying;
    reordered.insert(reordered.begin() + insertAt, moved.begin(), moved.end());

    // The editable pages trade the slots they held among themselves.
    std::size_t next = 0;
    for (auto& slot : all) {
        // With X not editable, a stored A X B and a new order B A become B X A: X is passed over
        // and holds its slot.
        if (next < reordered.size() && std::find(editable.begin(), editable.end(), slot) != editable.end()) {
            slot = reordered[next++];
        }
    }
    std::vector<std::string> keys;
    keys.reserve(all.size());
    for (const ZodizPage page : all) {
        keys.emplace_back(pageKey(page));
    }
    return keys;
}

} // namespace ZodizPagesList
