#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Features/MainWindow/Models/HubIntroFrame.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Clock;
}
class FrameClock;
class HubIntroFilm;
class TavrinIntroDesktop;
class ViewExposure;

// The stage of a module's intro: a 736 × 340 miniature desktop (with its
// resting notch where the film draws none of its own) and over it the
// module's film at the current step and tick.
//
// The clock: the tick is 6 when a step is first shown and one more each
// whole second after, counted on the monotonic clock, so setting the wall
// clock back never holds it. A new step or module starts it again at 6. It
// runs only while someone sees the stage (one wake-up a second); under
// reduce motion the stage is a still picture of tick 6 and nothing runs.
// A piece whose frame carries the value "animate" (seconds) glides from its
// last place to its new one on the frame clock, which stops once it has
// settled. The stage takes no input: the pointer passes through it.
// Main thread only.
class HubIntroScene final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 736;
    static constexpr int kHeight = 340;

    // On ViewTiming's run loop and clock.
    HubIntroScene(TavrinModuleID module, int step, QWidget* parent = nullptr);
    HubIntroScene(TavrinModuleID module, int step, platform::RunLoop& runLoop, const platform::Clock& clock,
                  QWidget* parent = nullptr);
    // A stage for a film of one's own (a new module brings that module's).
    HubIntroScene(TavrinModuleID module, int step, std::unique_ptr<HubIntroFilm> film,
                  platform::RunLoop& runLoop, const platform::Clock& clock, QWidget* parent = nullptr);
    ~HubIntroScene() override;

    TavrinModuleID module() const { return module_; }
    int step() const { return step_; }
    // Either starts the clock again at 6 when it changes the identity.
    void setStep(int step);
    void setModule(TavrinModuleID module);
    // "clipboard-1": the module's raw value and the step.
    std::string identity() const;

    // The tick of the picture shown.
    int tick() const { return tick_; }
    // The frame as drawn (gliding pieces where they are now).
    const HubIntroFrame& shownFrame() const { return shown_; }
    // Whether the one-second clock is armed.
    bool isClockRunning() const { return timer_.isScheduled(); }
    bool isGliding() const { return glide_.has_value(); }
    TavrinIntroDesktop* desktop() const { return desktop_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Glide {
        HubIntroFrame from;
        double startedAt = 0;
    };

    void restart();
    void reevaluate();
    void scheduleNext();
    int currentTick() const;
    // Moves to the current tick; `glide` lets pieces that ask for it move
    // smoothly.
    void advance(bool glide, bool repaint = true);
    void glideTo(double now);
    QRect glideArea(const HubIntroFrame& a, const HubIntroFrame& b) const;

    TavrinModuleID module_;
    int step_;
    platform::RunLoop& runLoop_;
    const platform::Clock& clock_;
    std::unique_ptr<HubIntroFilm> film_;
    // The notch theme where no theme resolver is shared (a test's stage).
    platform::Published<TavrinTheme> ownZodizThemes_{TavrinTheme::dark()};
    TavrinIntroDesktop* desktop_ = nullptr;
    std::unique_ptr<ViewExposure> exposure_;
    std::unique_ptr<FrameClock> frames_;
    double start_ = 0;
    int tick_ = -1;
    HubIntroFrame target_;
    HubIntroFrame shown_;
    std::optional<Glide> glide_;
    platform::Timer timer_;
    platform::Subscription frameSubscription_;
    platform::SubscriptionSet subscriptions_;
};
