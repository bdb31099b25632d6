#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Features/ZodizOverlay/Views/Components/ZodizLinearGlide.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QWidget>

class TavrinRing;

// A 14-point ring for the running pomodoro phase, with 2 points above and
// below (14 × 18 in all), coloured by the phase. A new progress moves the
// arc linearly over 0.5 s. Its tool tip and spoken label are the state's
// title. Main thread only.
class CompactPomodoroIconView final : public QWidget {
    Q_OBJECT

public:
    CompactPomodoroIconView(double progressRatio, PomodoroState currentState, QWidget* parent = nullptr);
    ~CompactPomodoroIconView() override;

    void setValues(double progressRatio, PomodoroState currentState);
    PomodoroState currentState() const { return state_; }
    TavrinRing* ring() const { return ring_; }
    FrameClock& frameClock() { return frameClock_; }

    QSize sizeHint() const override;

private:
    void applyState();

    PomodoroState state_;
    TavrinRing* ring_;
    FrameClock frameClock_;
    ZodizLinearGlide glide_;
};
