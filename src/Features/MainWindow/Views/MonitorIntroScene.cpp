#include "Features/MainWindow/Views/MonitorIntroScene.h"

#include "Features/MainWindow/Models/MonitorIntroLayout.h"

#include <QPainter>

MonitorIntroScene::MonitorIntroScene() = default;

MonitorIntroScene::~MonitorIntroScene() = default;

HubIntroFrame MonitorIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return MonitorIntroLayout::frame(step, tick, context);
}

void MonitorIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                              const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
