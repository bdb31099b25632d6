#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"

#include <string>

// Where a window mock-up stands on the intro stage: its top-left corner,
// its design size and its scale. It lays its content out at the design size
// and shows it scaled under its title bar, so the pieces inside are placed
// in design points and handed on in stage points, their design frame kept
// as designX, designY, designWidth and designHeight.
struct HubIntroWindowFrame final {
    // The 22-point title bar and the hairline under it.
    static constexpr double kTitleBar = 23;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double scale = 1;

    // The window itself, named "window", with its title key.
    HubIntroPiece piece(std::string titleKey) const;
    // A piece inside the window at a design frame.
    HubIntroPiece inner(std::string name, double dx, double dy, double dw, double dh) const;

    // A window piece whose title bar keeps its height and whose content of
    // logical size width × height is drawn at `scale`, as the films that lay
    // the window's content out themselves read it (logicalWidth,
    // logicalHeight, scale).
    static HubIntroPiece scaledWindow(std::string titleKey, double x, double y, double width, double height,
                                      double scale);

    // A piece at a stage frame.
    static HubIntroPiece placed(std::string name, double x, double y, double width, double height);
};
