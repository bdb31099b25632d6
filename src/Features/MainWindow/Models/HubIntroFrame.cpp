#include "Features/MainWindow/Models/HubIntroFrame.h"

#include <utility>

HubIntroPiece HubIntroPiece::at(std::string name, double x, double y, double width, double height) {
    HubIntroPiece made;
    made.name = std::move(name);
    made.x = x;
    made.y = y;
    made.width = width;
    made.height = height;
    return made;
}

double HubIntroPiece::value(std::string_view key, double otherwise) const {
    const auto found = values.find(key);
    return found == values.end() ? otherwise : found->second;
}

std::string HubIntroPiece::text(std::string_view key) const {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string() : found->second;
}

const HubIntroPiece* HubIntroFrame::piece(std::string_view name) const {
    for (const auto& candidate : pieces) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}
