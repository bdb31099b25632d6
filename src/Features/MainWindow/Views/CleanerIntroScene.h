#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The cleaner module's intro film.
class CleanerIntroScene final : public HubIntroFilm {
public:
    CleanerIntroScene();
    ~CleanerIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
