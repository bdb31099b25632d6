#pragma once

#include "Features/Focus/ViewModels/FocusHeroModel.h"
#include "Platform/Published.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class PlainTextBlock;
class TavrinEyebrow;
class TavrinIconButton;
class TavrinPageCard;
class TavrinPrimaryButton;
class TavrinRing;
class TavrinShadowEffect;

// The timer hero: the ring with the time left and the state, the task or
// intention in focus, the linked task's blocks, the start/pause, skip and
// reset buttons and the place in the cycle. A pure view: it shows the
// values it is given and calls its three actions (by default nothing),
// so it can show sample values too.
//
// With `handlesShortcuts`, Space toggles the timer while the hero's window
// is active, but only when no text field, menu, popover or control that
// takes Space holds the keyboard focus: those get their Space as usual.
// Titles and intentions are outside text and show, tooltips included, as
// written. Main thread only.
class FocusHeroView final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;
    using Values = FocusHeroModel::Values;

    static constexpr int kRingSide = 196;

    explicit FocusHeroView(Values values, Action toggle = {}, Action skip = {}, Action reset = {},
                           bool handlesShortcuts = false, QWidget* parent = nullptr);
    ~FocusHeroView() override;

    const Values& values() const { return values_; }
    // Updates every piece in place; nothing is rebuilt.
    void setValues(Values values);
    void setActions(Action toggle, Action skip, Action reset);

    QWidget* ringFrame() const { return ringFrame_; }
    TavrinRing* ring() const { return ring_; }
    PlainTextBlock* timeLabel() const { return time_; }
    TavrinEyebrow* stateEyebrow() const { return stateEyebrow_; }
    TavrinEyebrow* detailEyebrow() const { return detailEyebrow_; }
    PlainTextBlock* titleLabel() const { return title_; }
    PlainTextBlock* hintLabel() const { return hint_; }
    QWidget* blocksRow() const { return blocksRow_; }
    PlainTextBlock* blocksLabel() const { return blocksLabel_; }
    std::vector<QColor> barColors() const;
    TavrinPrimaryButton* primaryButton() const { return primary_; }
    TavrinIconButton* skipButton() const { return skip_; }
    TavrinIconButton* resetButton() const { return reset_; }
    PlainTextBlock* cycleLabel() const { return cycle_; }
    // The glow under the card while a work block runs; none otherwise.
    std::optional<QColor> shadowColor() const;
    // The glow, blurred once per size and colour.
    const TavrinShadowEffect* shadow() const { return shadow_; }

    // What holds the keyboard focus of `widget`'s application right now.
    static FocusHeroModel::FocusHolder focusHolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BlockBars;

    void apply();
    // The time left and the ring, all a running second changes.
    void applyClock();

    Values values_;
    Action toggleAction_;
    Action skipAction_;
    Action resetAction_;
    bool handlesShortcuts_;

    TavrinPageCard* card_ = nullptr;
    TavrinShadowEffect* shadow_ = nullptr;
    QWidget* ringFrame_ = nullptr;
    TavrinRing* ring_ = nullptr;
    PlainTextBlock* time_ = nullptr;
    TavrinEyebrow* stateEyebrow_ = nullptr;
    TavrinEyebrow* detailEyebrow_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    QWidget* blocksRow_ = nullptr;
    BlockBars* bars_ = nullptr;
    PlainTextBlock* blocksLabel_ = nullptr;
    PlainTextBlock* hint_ = nullptr;
    TavrinPrimaryButton* primary_ = nullptr;
    TavrinIconButton* skip_ = nullptr;
    TavrinIconButton* reset_ = nullptr;
    PlainTextBlock* cycle_ = nullptr;
    platform::Subscription environment_;
};
