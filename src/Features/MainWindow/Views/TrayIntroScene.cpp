#include "Features/MainWindow/Views/TrayIntroScene.h"

#include "Features/MainWindow/Models/TrayIntroLayout.h"

#include <QPainter>

TrayIntroScene::TrayIntroScene() = default;

TrayIntroScene::~TrayIntroScene() = default;

HubIntroFrame TrayIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return TrayIntroLayout::frame(step, tick, context);
}

void TrayIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                           const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
