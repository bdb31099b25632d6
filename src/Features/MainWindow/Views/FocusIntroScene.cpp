#include "Features/MainWindow/Views/FocusIntroScene.h"

#include "Features/MainWindow/Models/FocusIntroLayout.h"

#include <QPainter>

FocusIntroScene::FocusIntroScene() = default;

FocusIntroScene::~FocusIntroScene() = default;

HubIntroFrame FocusIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return FocusIntroLayout::frame(step, tick, context);
}

void FocusIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                            const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
