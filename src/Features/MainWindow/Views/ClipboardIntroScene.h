#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The clipboard module's intro film.
class ClipboardIntroScene final : public HubIntroFilm {
public:
    ClipboardIntroScene();
    ~ClipboardIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
