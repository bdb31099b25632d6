#pragma once

#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Features/MainWindow/Views/HubIntroPicture.h"
#include "Platform/Published.h"

#include <array>

// The monitor module's intro film: the monitor page's own ring, chart,
// gauges, legend and applications card, fed with sample values, as pictures
// in window mock-ups of the stage, and the notch's own notice.
class MonitorIntroScene final : public HubIntroFilm {
public:
    MonitorIntroScene();
    ~MonitorIntroScene() override;

    HubIntroFrame frame(int step, int tick, const HubIntroContext& context) const override;
    void paint(QPainter& painter, const HubIntroFrame& frame, int step, const TavrinTheme& theme) override;

    // How often a picture of the page's pieces was built, for tests.
    int pictureBuilds() const;

private:
    platform::Published<TavrinTheme>& zodizThemes();

    std::array<HubIntroPicture, 3> pictures_;
    platform::Published<TavrinTheme> fallbackZodizThemes_{TavrinTheme::dark()};
};
