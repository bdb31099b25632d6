#pragma once

#include "Features/Monitor/ViewModels/MetricLevel.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>
#include <memory>

class ControlAnimator;
class PlainTextBlock;
class SymbolImage;
class TavrinBadge;
class TavrinCard;
class TavrinEyebrow;
class TavrinProgressBar;

// A small card of one resource reading: symbol and caption with a percent
// badge, a large value with its unit, a one-line detail and a thin bar. The
// caller computes every text, the percentage (0...100, not clamped: the
// badge shows it as given, the bar clamps) and the level, which colours the
// badge and the bar. The value row shrinks to 0.8 of its size and the
// detail to 0.85 before either is cut. A new percentage moves the bar in
// the standard motion (the short ease under reduced motion) at 30 frames a
// second, repainting the bar alone; one that moves its fill by less than a
// point is drawn at once. Read by assistive technologies as one element.
// Main thread only.
class MetricGaugeCardView final : public QWidget {
    Q_OBJECT

public:
    struct Reading final {
        QString icon;
        QString title;
        QString value;
        QString unit;
        QString detail;
        double percentage = 0;
        MetricLevel level = MetricLevel::normal;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    MetricGaugeCardView(const QString& icon, const QString& title, const QString& value, const QString& unit,
                        const QString& detail, double percentage, MetricLevel level,
                        QWidget* parent = nullptr);
    ~MetricGaugeCardView() override;

    void setReading(const Reading& reading);
    const Reading& reading() const { return reading_; }

    TavrinCard* card() const { return card_; }
    SymbolImage* symbol() const { return symbol_; }
    TavrinEyebrow* caption() const { return caption_; }
    TavrinBadge* badge() const { return badge_; }
    PlainTextBlock* valueText() const { return value_; }
    // Null while the unit is empty.
    PlainTextBlock* unitText() const { return unit_; }
    PlainTextBlock* detailText() const { return detail_; }
    TavrinProgressBar* bar() const { return bar_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(bool animates);
    void fitTexts();

    Reading reading_;
    TavrinCard* card_ = nullptr;
    QWidget* valueRow_ = nullptr;
    SymbolImage* symbol_ = nullptr;
    TavrinEyebrow* caption_ = nullptr;
    TavrinBadge* badge_ = nullptr;
    PlainTextBlock* value_ = nullptr;
    PlainTextBlock* unit_ = nullptr;
    PlainTextBlock* detail_ = nullptr;
    TavrinProgressBar* bar_ = nullptr;
    FrameClock frameClock_{this};
    std::unique_ptr<ControlAnimator> barValue_;
    platform::Subscription barFrames_;
    platform::Subscription environment_;
};
