#include "Features/MainWindow/Models/HubIntroWindowFrame.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"

#include <utility>

HubIntroPiece HubIntroWindowFrame::piece(std::string titleKey) const {
    HubIntroPiece window = placed("window", x, y, width * scale, kTitleBar + height * scale);
    window.values = {{"designWidth", width}, {"designHeight", height}, {"scale", scale}};
    window.texts = {{"title", std::move(titleKey)}};
    return window;
}

HubIntroPiece HubIntroWindowFrame::inner(std::string name, double dx, double dy, double dw, double dh) const {
    HubIntroPiece piece =
        placed(std::move(name), x + dx * scale, y + kTitleBar + dy * scale, dw * scale, dh * scale);
    piece.values = {{"designX", dx}, {"designY", dy}, {"designWidth", dw}, {"designHeight", dh}};
    return piece;
}

HubIntroPiece HubIntroWindowFrame::placed(std::string name, double x, double y, double width, double height) {
    return HubIntroPiece::at(std::move(name), x, y, width, height);
}

HubIntroPiece HubIntroWindowFrame::scaledWindow(std::string titleKey, double x, double y, double width,
                                                double height, double scale) {
    const auto size = TavrinIntroStageStyle::windowSize({width, height}, scale);
    auto window = HubIntroPiece::at("window", x, y, size.width, size.height);
    window.values = {{"logicalWidth", width}, {"logicalHeight", height}, {"scale", scale}};
    window.texts = {{"title", std::move(titleKey)}};
    return window;
}
