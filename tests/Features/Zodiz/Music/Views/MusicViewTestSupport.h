/*
 * Gives view tests a fake HUD that logs volume writes and mute toggles, and helpers that act as
 * the mouse. The mouse helpers all go through sendMouse, which delivers the event before it
 * returns, so a test can check the widget on its next line.
 */
#pragma once

#include "Support/HUDServiceState.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace tavrin::testing {

// Volume and mute as the real HUD service keeps them: the level is
// published at once, mute remembers the last level above 0 (or restores 0.5).
class RecordingHUD final : public HUDServiceState {
public:
    void triggerHUD(HUDType, float, bool) override {}
    void setSystemVolume(float value) override {
        volumeWrites.push_back(value);
        // A write of 0 leaves the remembered level alone: after 0.8 and then 0, a toggle brings
        // back 0.8.
        if (value > 0) {
            remembered_ = value;
        }
        volume_.set(value);
    }
    void setSystemBrightness(float value) override { brightness_.set(value); }
    // Changes the level directly, so a toggle never shows up in volumeWrites.
    void toggleMute() override {
        ++muteToggles;
        volume_.set(volume_.get() > 0 ? 0.0F : remembered_.value_or(0.5F));
    }
    void dismissHUD() override {}
    void showTemporarySlider(bool shown) { slider_.set(shown); }

    std::vector<float> volumeWrites;
    int muteToggles = 0;

private:
    std::optional<float> remembered_;
};

inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    // A move has no button of its own. The buttons argument is the state after the event, which is
    // why release() passes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
inline void press(QWidget& widget, QPointF at) {
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
inline void dragTo(QWidget& widget, QPointF at) {
    sendMouse(widget, QEvent::MouseMove, at, Qt::LeftButton);
}
inline void release(QWidget& widget, QPointF at) {
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
inline void clickAt(QWidget& widget, QPointF at) {
    press(widget, at);
    release(widget, at);
}
inline void clickCentre(QWidget& widget) {
    clickAt(widget, QRectF(widget.rect()).center());
}

// The view on the notch's own ground, as the panel draws it.
inline QImage onGround(const QImage& view, const QColor& ground) {
    QImage picture(view.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the ground must be filled in before the view is
    // blended over it.
    picture.fill(ground);
    QPainter painter(&picture);
    painter.drawImage(0, 0, view);
    painter.end();
    return picture;
}

} // namespace tavrin::testing
