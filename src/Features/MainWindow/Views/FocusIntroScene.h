#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The focus module's intro film.
class FocusIntroScene final : public HubIntroFilm {
public:
    FocusIntroScene();
    ~FocusIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
