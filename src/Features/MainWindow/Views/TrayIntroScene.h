#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"

// The tray module's intro film.
class TrayIntroScene final : public HubIntroFilm {
public:
    TrayIntroScene();
    ~TrayIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;
};
