#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The monitor module's intro film.
class MonitorIntroScene final : public HubIntroFilm {
public:
    MonitorIntroScene();
    ~MonitorIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
