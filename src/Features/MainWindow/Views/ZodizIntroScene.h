#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The zodiz module's intro film.
class ZodizIntroScene final : public HubIntroFilm {
public:
    ZodizIntroScene();
    ~ZodizIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
