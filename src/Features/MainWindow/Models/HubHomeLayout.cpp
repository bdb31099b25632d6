#include "Features/MainWindow/Models/HubHomeLayout.h"

#include <algorithm>

namespace HubHomeLayout {

std::vector<HubHomeRow> rows(const ModuleSet& active) {
    const auto on = [&](TavrinModuleID id) { return active.contains(id); };
    std::vector<HubHomeRow> result;
    bool cardPlaced = false;

    const bool zodiz = on(TavrinModuleID::zodiz);
    const bool monitor = on(TavrinModuleID::monitor);
    if (zodiz && monitor) {
        result.push_back({HubHomeSlot::moduleTile(TavrinModuleID::zodiz, 4),
                          HubHomeSlot::moduleTile(TavrinModuleID::monitor, 2)});
    } else if (zodiz) {
        result.push_back({HubHomeSlot::moduleTile(TavrinModuleID::zodiz, 6)});
    } else if (monitor) {
        result.push_back({HubHomeSlot::addModules(4), HubHomeSlot::moduleTile(TavrinModuleID::monitor, 2)});
        cardPlaced = true;
    }

    for (const auto& pair : bottomRows) {
        if (!on(pair[0]) && !on(pair[1]) && cardPlaced) {
            continue;
        }
        HubHomeRow row;
        for (const TavrinModuleID id : pair) {
            if (on(id)) {
                row.push_back(HubHomeSlot::moduleTile(id, 3));
            } else if (!cardPlaced) {
                row.push_back(HubHomeSlot::addModules(3));
                cardPlaced = true;
            } else {
                row.push_back(HubHomeSlot::blank(3));
            }
        }
        result.push_back(std::move(row));
    }
    return result;
}

bool isTopRow(const HubHomeRow& row) {
    return std::any_of(row.begin(), row.end(), [](const HubHomeSlot& slot) {
        return slot.kind == HubHomeSlot::Kind::module &&
               (slot.module == TavrinModuleID::zodiz || slot.module == TavrinModuleID::monitor);
    });
}

double rowHeight(const HubHomeRow& row) {
    return isTopRow(row) ? kTopRowHeight : kRowHeight;
}

double columnWidth(double width) {
    return (width - (kColumns - 1) * kSpacing) / kColumns;
}

double slotWidth(double width, int span) {
    return std::max(0.0, columnWidth(width) * span + kSpacing * (span - 1));
}

double totalHeight(const std::vector<HubHomeRow>& rows) {
    if (rows.empty()) {
        return 0;
    }
    double total = kSpacing * static_cast<double>(rows.size() - 1);
    for (const auto& row : rows) {
        total += rowHeight(row);
    }
    return total;
}

} // namespace HubHomeLayout
