#include "Features/MainWindow/Views/CleanerIntroScene.h"

#include "Features/MainWindow/Models/CleanerIntroLayout.h"

#include <QPainter>

CleanerIntroScene::CleanerIntroScene() = default;

CleanerIntroScene::~CleanerIntroScene() = default;

HubIntroFrame CleanerIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return CleanerIntroLayout::frame(step, tick, context);
}

void CleanerIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                              const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
