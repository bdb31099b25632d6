#include "Features/MainWindow/Views/ClipboardIntroScene.h"

#include "Features/MainWindow/Models/ClipboardIntroLayout.h"

#include <QPainter>

ClipboardIntroScene::ClipboardIntroScene() = default;

ClipboardIntroScene::~ClipboardIntroScene() = default;

HubIntroFrame ClipboardIntroScene::frame(int step, int tick, const HubIntroContext& context) const {
    return ClipboardIntroLayout::frame(step, tick, context);
}

void ClipboardIntroScene::paint(QPainter& painter, const HubIntroFrame& frame, int step,
                                const TavrinTheme& theme) {
    (void)painter;
    (void)frame;
    (void)step;
    (void)theme;
}
