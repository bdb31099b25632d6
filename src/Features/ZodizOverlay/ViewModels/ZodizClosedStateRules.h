#pragma once

#include "Features/Focus/Pomodoro/Models/PomodoroState.h"
#include "Features/ZodizOverlay/ViewModels/ZodizWingLayout.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <optional>
#include <string>
#include <vector>

class ModuleRegistry;
struct TavrinModuleLayout;

// What the closed notch shows and where, apart from painting: which pieces
// sit in its wings, what its status glyph and its line of text are, how far
// in everything stands, and when a finished focus block is celebrated.
// Everything is worked out afresh from plain facts at each evaluation. Pure.
namespace ZodizClosedStateRules {

// The camera housing's width when the active screen is not known.
inline constexpr double kFallbackHousingWidth = 185;
// One wing without extras, and what each extra piece adds to it.
inline constexpr double kWingWidth = 44;
inline constexpr double kWingPieceWidth = 24;
// The width the leading piece is centred on within its wing.
inline constexpr double kPieceWidth = 22;
inline constexpr double kNarrowInset = 8;
inline constexpr double kTrailingGroupSpacing = 6;
inline constexpr double kSoftwareSpacing = 8;
inline constexpr double kSoftwareInset = 12;
inline constexpr double kLeadingSlotSpacing = 6;
inline constexpr double kSoftwareSealSize = 14;
inline constexpr double kArtworkSide = 20;
inline constexpr double kArtworkCornerRadius = 5;
inline constexpr double kAppIconSide = 18;
inline constexpr double kMarqueeFontSize = 11;
inline constexpr double kMarqueeSpeed = 35;
inline constexpr double kMarqueeMaxHeight = 16;
inline constexpr double kCelebrationSeconds = 2.4;
inline constexpr double kWaveformPausedOpacity = 0.45;
inline constexpr double kHighlightSeconds = 0.3;

// Whether the focus module's page may show in the notch in `layout`.
bool isFocusVisible(const ModuleRegistry& registry, const TavrinModuleLayout& layout);
// Whether the music page may show: its owner (if any) runs and the page is not hidden.
bool showsMusicModule(const ModuleRegistry& registry);

// The facts one evaluation starts from.
struct Facts final {
    bool showsMusicModule = false;
    bool hasTrack = false;
    bool isPlaying = false;
    // The timer runs or is paused and the focus page is visible.
    bool isPomodoroActive = false;
    // The priority setting is "music": the cover leads even while a pomodoro runs.
    bool musicFirst = false;
    // The priority setting is "focus": the text favours the pomodoro over a
    // track. Any other value leaves the text to the track.
    bool focusFirst = true;
    bool isCleaning = false;
    bool isCelebrating = false;
    bool hasHighlight = false;
    bool isKeepAwakeActive = false;
    bool hasHardwareZodiz = false;
    // The closed notch's current width.
    double closedWidth = 0;
    // The active screen's housing width; none without an active screen.
    std::optional<double> housingWidth;
};

// The status glyph at the right of the hardware notch, or between the
// pieces and the text of the software one; the first that applies.
enum class TrailingContent {
    celebrationSeal,
    highlightSeal,
    waveform,
    pomodoroTime,
    cleanupPercent,
    keepAwake,
    brandMark
};

// The software notch's line of text.
enum class ClosedText { none, highlight, pomodoro, track };

// A piece of the software notch's leading slot.
enum class LeadingPiece { cleanupRing, focusRing, cover };

struct Derived final {
    bool isMusicActive = false;
    bool showsMusic = false;
    bool hasWings = false;
    ZodizWingLayout wings;
    TrailingContent trailing = TrailingContent::brandMark;
    ClosedText text = ClosedText::none;
    // Software only, left to right.
    std::vector<LeadingPiece> leadingSlot;
    // Hardware only.
    double leadingInset = kNarrowInset;
    double trailingInset = kNarrowInset;
    // The point size of the seal and of the glyphs beside it.
    double sealSize = kSoftwareSealSize;
};

Derived derive(const Facts& facts);

// The closed shape is wider than the housing by more than a point.
bool hasWings(double closedWidth, std::optional<double> housingWidth);

// A focus block that ends in a break while the focus page is visible.
bool celebrates(PomodoroState last, PomodoroState next, bool focusVisible);

// The pomodoro's line: the intention without surrounding blanks, else the state's title.
std::string pomodoroText(const std::string& intention, PomodoroState state);
// "title · artist", as they are: an empty artist keeps the separator.
std::string trackText(const std::string& title, const std::string& artist);
// Removes white space and line breaks (Unicode ones included) from both ends.
std::string trimmed(const std::string& text);

enum class Cover { none, artwork, appIcon };
// The artwork when the track has one, else its player's icon, else nothing.
Cover cover(bool hasTrack, bool hasArtwork, bool hasAppIcon);

// What set off an evaluation, as far as its transitions care: the pieces
// that come, go or move because of a highlight, a cleanup starting or
// ending, a celebration or (hardware only) the music starting, stopping or
// pausing do so along a curve; any other change puts them in place at once.
enum class Change { other, highlight, cleaning, celebration, music };

// The curve of the wing pieces' fades and moves; none means at once. Reduced
// motion shortens the motion curve; the highlight keeps its own ease.
std::optional<TavrinAnimationCurve> transitionCurve(Change change, bool reduceMotion);
// The painted glyph and the cover fade in on any change: with the change's
// own curve when it has one, else with the motion curve.
std::optional<TavrinAnimationCurve> glyphCurve(Change change, bool reduceMotion);
// A plain change that is a music change for the hardware notch: the
// playing flag or whether music may show changed.
Change refined(Change change, const Facts& before, const Facts& after);

} // namespace ZodizClosedStateRules
