/*
 * Turns one snapshot of plain facts into what the closed notch shows. derive picks the glyph, the
 * line of text, the leading pieces and the insets, each by a priority chain of its own, so one
 * fact can win in one place and lose in another. The helpers around it supply the words and the
 * cover, spot a finished block and map a kind of change to a curve. Nothing is kept between calls,
 * so where old and new are compared the caller passes both.
 */
#include "Features/ZodizOverlay/ViewModels/ZodizClosedStateRules.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"

#include <array>
#include <string_view>

namespace ZodizClosedStateRules {

bool isFocusVisible(const ModuleRegistry& registry, const TavrinModuleLayout& layout) {
    return registry.isVisibleInZodiz(TavrinModuleID::focus, layout);
}

// Passing true for the track leaves just the owner and hidden-page tests of isMusicActive; derive
// joins the result with hasTrack.
bool showsMusicModule(const ModuleRegistry& registry) {
    // Whether a track is loaded is a fact of its own here.
    return ZodizOverlayRules::isMusicActive(registry, registry.layout(), true);
}

// With no housing width the limit is 185 + 1, so a closed width of 186 has no wings and 186.5 has
// them.
bool hasWings(double closedWidth, std::optional<double> housingWidth) {
    return closedWidth > housingWidth.value_or(kFallbackHousingWidth) + 1;
}

Derived derive(const Facts& f) {
    Derived d;
    d.isMusicActive = f.showsMusicModule && f.hasTrack;
    // A running pomodoro takes the cover and the waveform from active music unless music comes
    // first. The wing layout below gets the separate flags instead and does not depend on this
    // result.
    d.showsMusic = d.isMusicActive && (!f.isPomodoroActive || f.musicFirst);
    d.hasWings = hasWings(f.closedWidth, f.housingWidth);
    d.wings = ZodizWingLayout::make(d.isMusicActive, f.isPomodoroActive, f.isCleaning, f.musicFirst);

    // The order is the priority. Music can stand before the pomodoro because showsMusic is already
    // false when the pomodoro leads: a track and a pomodoro without musicFirst fall through to
    // pomodoroTime.
    if (f.isCelebrating) {
        d.trailing = TrailingContent::celebrationSeal;
    } else if (f.hasHighlight) {
        d.trailing = TrailingContent::highlightSeal;
    } else if (d.showsMusic) {
        d.trailing = TrailingContent::waveform;
    } else if (f.isPomodoroActive) {
        d.trailing = TrailingContent::pomodoroTime;
    } else if (f.isCleaning) {
        d.trailing = TrailingContent::cleanupPercent;
    } else if (f.isKeepAwakeActive) {
        d.trailing = TrailingContent::keepAwake;
    } else {
        d.trailing = TrailingContent::brandMark;
    }

    // The text follows focusFirst, the glyph musicFirst, so they may differ: with a track, a
    // pomodoro and both flags false, the glyph is the pomodoro time while the text is the track.
    if (f.hasHighlight) {
        d.text = ClosedText::highlight;
    } else if (f.isPomodoroActive && (f.focusFirst || !d.isMusicActive)) {
        d.text = ClosedText::pomodoro;
    } else if (f.hasTrack && f.showsMusicModule) {
        d.text = ClosedText::track;
    } else if (f.isPomodoroActive) {
        d.text = ClosedText::pomodoro;
    }

    // These pieces do not exclude each other, and the order of the pushes is the order on screen:
    // a cleanup, a pomodoro and music that comes first give both rings, then the cover.
    if (f.isCleaning) {
        d.leadingSlot.push_back(LeadingPiece::cleanupRing);
    }
    if (f.isPomodoroActive) {
        d.leadingSlot.push_back(LeadingPiece::focusRing);
    }
    if (d.showsMusic) {
        d.leadingSlot.push_back(LeadingPiece::cover);
    }

    if (f.hasHardwareZodiz) {
        const double wing = kWingWidth + kWingPieceWidth * static_cast<double>(d.wings.extras.size());
        // Centres the piece in a wing that widens with its extras, plus 2: no extras give (44 -
        // 22) / 2 + 2 = 13, one extra gives (68 - 22) / 2 + 2 = 25. The trailing side ignores
        // extras and stays at 13.
        d.leadingInset = d.hasWings ? (wing - kPieceWidth) / 2 + 2 : kNarrowInset;
        d.trailingInset = d.hasWings ? (kWingWidth - kPieceWidth) / 2 + 2 : kNarrowInset;
        d.sealSize = d.hasWings ? 15 : 13;
    } else {
        d.sealSize = kSoftwareSealSize;
    }
    return d;
}

// A block that goes from work to idle is not celebrated, nor is a step from one break to another.
bool celebrates(PomodoroState last, PomodoroState next, bool focusVisible) {
    const bool toBreak =
        next.kind() == PomodoroState::Kind::shortBreak || next.kind() == PomodoroState::Kind::longBreak;
    return last.isWork() && toBreak && focusVisible;
}

namespace {

// The length of the white space or line break at `text[at]`, 0 when there is none.
std::size_t spaceAt(std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
        return 1;
    }
    // Matched as UTF-8 bytes, so an entry's size, two or three, is also how far the caller has to
    // step.
    static constexpr std::array<std::string_view, 8> wide{
        "\u0085", "\u00A0", "\u1680", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    };
    const auto rest = text.substr(at);
    for (const auto space : wide) {
        if (rest.starts_with(space)) {
            return space.size();
        }
    }
    // U+2000 to U+200A: E2 80 80 to E2 80 8A.
    if (rest.size() >= 3 && rest[0] == '\xE2' && rest[1] == '\x80' &&
        static_cast<unsigned char>(rest[2]) >= 0x80 && static_cast<unsigned char>(rest[2]) <= 0x8A) {
        return 3;
    }
    return 0;
}

} // namespace

// Text made of blanks alone moves begin to the end, the second loop never runs, and the result is
// empty.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto n = spaceAt(text, begin);
        if (n == 0) {
            break;
        }
        begin += n;
    }
    // Scan forward so a multi-byte space is recognised from its first byte.
    std::size_t end = begin;
    std::size_t at = begin;
    while (at < text.size()) {
        const auto n = spaceAt(text, at);
        if (n == 0) {
            // Stepping by single bytes through a longer character is harmless, since no space
            // starts with a UTF-8 continuation byte. end moves only past non-blanks: in "  a b "
            // begin is 2, end goes to 3 and then 5, and "a b" is left.
            ++at;
            end = at;
        } else {
            at += n;
        }
    }
    return text.substr(begin, end - begin);
}

std::string pomodoroText(const std::string& intention, PomodoroState state) {
    auto text = trimmed(intention);
    return text.empty() ? state.localizedTitle() : text;
}

std::string trackText(const std::string& title, const std::string& artist) {
    return title + " \u00B7 " + artist;
}

Cover cover(bool hasTrack, bool hasArtwork, bool hasAppIcon) {
    if (!hasTrack) {
        return Cover::none;
    }
    if (hasArtwork) {
        return Cover::artwork;
    }
    return hasAppIcon ? Cover::appIcon : Cover::none;
}

std::optional<TavrinAnimationCurve> transitionCurve(Change change, bool reduceMotion) {
    switch (change) {
    case Change::highlight:
        return TavrinAnimationCurve::easeInOut(kHighlightSeconds);
    case Change::cleaning:
    case Change::celebration:
    case Change::music:
        return TavrinMotion::standard(reduceMotion);
    case Change::other:
        break;
    }
    return std::nullopt;
}

// The result always holds a curve: of the changes above, only Change::other yields none, and it
// falls back here.
std::optional<TavrinAnimationCurve> glyphCurve(Change change, bool reduceMotion) {
    return transitionCurve(change, reduceMotion).value_or(TavrinMotion::standard(reduceMotion));
}

Change refined(Change change, const Facts& before, const Facts& after) {
    if (change != Change::other || !after.hasHardwareZodiz) {
        return change;
    }
    // The same test as isMusicActive in derive; the two have to agree, or the wings would change
    // without the music curve.
    const auto musicActive = [](const Facts& f) { return f.showsMusicModule && f.hasTrack; };
    // Pausing a loaded track counts through isPlaying alone, while one track replacing another
    // with both flags unchanged does not.
    const bool music = before.isPlaying != after.isPlaying || musicActive(before) != musicActive(after);
    return music ? Change::music : change;
}

} // namespace ZodizClosedStateRules
