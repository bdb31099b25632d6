#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinRingModel.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <array>
#include <string_view>
#include <vector>

struct TavrinTheme;

// What the notch's pomodoro page shows and does, apart from drawing it: the
// widths of its three cards, the ring's size, the caption and colour of each
// state, the cycle dots, which row the context slot holds and the labels of
// the controls. Pure, so that the page only draws what these return.
namespace ZodizPomodoroRules {

// The task column stands beside the timer from this width on.
inline constexpr double kTaskColumnMinimumWidth = 520;
inline constexpr double kCardGap = 8;

struct Widths final {
    bool showsTaskColumn = false;
    double ringCard = 0;
    double sessionCard = 0;
    // 0 without the column.
    double taskColumn = 0;

    friend bool operator==(const Widths&, const Widths&) = default;
};
// The three widths and the gaps add up to `availableWidth` exactly.
Widths widths(double availableWidth);

// The ring's side inside a ring card of inner size `width` × `height`:
// min(width − 28, height − 44) within 60...118.
double ringDiameter(double width, double height);
// 24 below a ring of 110, else 28.
double timeTextSize(double diameter);

// Running: a work block or a break that counts down; idle and paused are not.
bool isRunning(PomodoroState state);
// Idle with the day's goal reached.
bool isGoalCelebration(PomodoroState state, int completedToday, int dailyGoal);
// The block of the cycle now under way, 1-based, never past the cycle's length.
int cycleIndex(int completedInCycle, int sessionsPerCycle);
// Full while celebrating, empty when idle, else the timer's own fraction.
double ringProgress(PomodoroState state, bool isGoalCelebration, double progressRatio);

struct StateLook final {
    TavrinRingPhase ringPhase = TavrinRingPhase::idle;
    std::string_view labelKey;
    TavrinRGB color;
};
StateLook stateLook(const TavrinTheme& theme, PomodoroState state, bool isGoalCelebration);

struct CycleDot final {
    bool filled = false;
    // 0.55 for the block under way, else 1.
    double opacity = 1;

    friend bool operator==(const CycleDot&, const CycleDot&) = default;
};
// One dot per block of the cycle, at least one.
std::vector<CycleDot> cycleDots(PomodoroState state, int completedInCycle, int sessionsPerCycle);

// What the context row holds.
enum class ContextRow { presets, nextTask, today };
ContextRow contextRow(PomodoroState state, bool showsNextTask, int pendingCount);

struct Preset final {
    int workMinutes = 0;
    int breakMinutes = 0;
};
inline constexpr std::array<Preset, 3> kPresets{Preset{25, 5}, Preset{50, 10}, Preset{15, 3}};

// "pomodoro.btn.pause" while running, "pomodoro.btn.resume" when paused,
// else "pomodoro.btn.start".
std::string_view mainButtonLabelKey(PomodoroState state);
// "pause.fill" while running, else "play.fill".
std::string_view mainButtonSymbol(PomodoroState state);

} // namespace ZodizPomodoroRules
