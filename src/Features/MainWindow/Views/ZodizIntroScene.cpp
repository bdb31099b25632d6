#include "Features/MainWindow/Views/ZodizIntroScene.h"

#include "Features/MainWindow/Models/ZodizIntroLayout.h"

#include <QPainter>

ZodizIntroScene::ZodizIntroScene() = default;

ZodizIntroScene::~ZodizIntroScene() = default;

HubIntroFrame ZodizIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return ZodizIntroLayout::frame(step, tick, context);
}

void ZodizIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                            const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
