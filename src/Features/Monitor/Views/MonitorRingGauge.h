#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QString>
#include <QWidget>

#include <optional>

class PlainTextBlock;
class TavrinEyebrow;

// A card for one resource: a small ring of the filled fraction, then the
// title, a large figure and a detail line, one line each; a figure too wide
// for its line shrinks to three quarters of its size, then is cut. Without a
// value the ring is empty, the figure line says it is measuring and the
// detail is left out. A warning turns the arc and the detail line to the
// warning colours. It takes the width offered; screen readers hear the card
// as one element. Main thread only.
class MonitorRingGauge final : public QWidget {
    Q_OBJECT
public:
    struct Inputs final {
        QString title;
        // 0 to 1; none while nothing was measured.
        std::optional<double> value;
        QString figure;
        QString detail;
        bool isWarning = false;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit MonitorRingGauge(Inputs inputs, QWidget* parent = nullptr);
    ~MonitorRingGauge() override;

    const Inputs& inputs() const { return inputs_; }
    void setInputs(Inputs inputs);

    // The texts as shown, for tests and assistive technologies.
    QString figureText() const;
    // The figure's line as drawn (cut with an ellipsis when even the smallest
    // size is too wide), its text size and the width it has.
    QString figureShownText() const;
    double figureTextSize() const;
    int figureWidth() const;
    bool showsDetail() const;
    // Where the ring lies, in this widget's coordinates.
    QRect ringGeometry() const;
    // What screen readers hear of the whole card: title, figure and detail.
    QString spokenLabel() const { return accessibleName(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Ring;

    void apply();
    // The figure at its style's size, or smaller (down to three quarters)
    // when its line is too narrow for it.
    void fitFigure();

    Inputs inputs_;
    Ring* ring_;
    TavrinEyebrow* title_;
    PlainTextBlock* figure_;
    // The figure's style before any shrinking.
    TavrinTextStyle figureStyle_ = TavrinTextStyle::callout;
    PlainTextBlock* detail_;
    platform::Subscription environment_;
};
