#pragma once

#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

class QPainter;

// One module's intro film: its layout, and how its pieces are drawn on the
// 736 × 340 stage. Pieces that are the module's real page pieces are drawn
// as pictures of those widgets fed with sample values, so nothing in a film
// takes the pointer, the focus or a screen reader's attention. A film keeps
// only what makes drawing cheap (pictures of pieces that did not change).
// Main thread only.
class HubIntroFilm {
public:
    virtual ~HubIntroFilm() = default;
    virtual HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const = 0;
    // Draws `frame` (this film's, at `step`) in stage coordinates.
    virtual void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) = 0;
};
