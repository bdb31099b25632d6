#pragma once

#include "Platform/Published.h"

#include <QColor>
#include <QWidget>
#include <optional>

// The horizontal progress bar: a capsule track and a capsule fill growing
// from the leading edge, in the theme's progress gradient for the
// environment's accent role or in one colour the caller gives, optionally
// with a round knob at the end of the fill. It takes all the width offered;
// its height is `height`, or the knob's 10 points when a knob needs more.
// Values outside 0...1 are drawn and spoken as the nearest end. It only
// shows: no input, no animation of its own. Assistive technologies hear the
// percentage in the app's language. Main thread only.
class TavrinProgressBar final : public QWidget {
    Q_OBJECT

public:
    TavrinProgressBar(double value, double height, bool showsKnob, std::optional<QColor> color = std::nullopt,
                      QWidget* parent = nullptr);
    ~TavrinProgressBar() override;

    double value() const { return value_; }
    void setValue(double value);
    double barHeight() const { return height_; }
    void setBarHeight(double height);
    bool showsKnob() const { return showsKnob_; }
    void setShowsKnob(bool showsKnob);
    const std::optional<QColor>& overrideColor() const { return overrideColor_; }
    void setOverrideColor(std::optional<QColor> color);

    // The spoken value, e.g. "42 %" in the app's locale.
    QString accessibleValue() const;
    // Where the fill and the knob stand at the current width.
    QRectF fillRect() const;
    std::optional<QRectF> knobRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyHeight();
    void announceValue();

    double value_;
    double height_;
    bool showsKnob_;
    std::optional<QColor> overrideColor_;
    platform::Subscription environment_;
};
