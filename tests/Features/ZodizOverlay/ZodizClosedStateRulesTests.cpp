/*
 * Checks what the closed notch shows, how it is spaced and how it animates, mostly as plain
 * values. The main tests fill a Facts, change a few fields and compare what derive returns with a
 * row of a table. The facts come from two builders, one for a hardware notch and one for the
 * software layout, and each case changes its own copy, so rows cannot affect one another. The
 * module visibility test is the exception: it changes one live registry step by step, so the order
 * of its lines matters.
 */
#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizClosedStateRules.h"
#include "OverlayTestSupport.h"

#include <gtest/gtest.h>

namespace {

namespace Rules = ZodizClosedStateRules;
using Piece = ZodizWingLayout::Piece;
using Trailing = Rules::TrailingContent;
using Text = Rules::ClosedText;
using Leading = Rules::LeadingPiece;

// A hardware notch 185 wide with room for wings unless a case says otherwise.
Rules::Facts hardware() {
    Rules::Facts f;
    f.hasHardwareZodiz = true;
    f.housingWidth = 185;
    // 88 more than the housing, well past the point where wings begin, so a test that wants none
    // has to narrow it.
    f.closedWidth = 273;
    f.showsMusicModule = true;
    return f;
}

Rules::Facts software() {
    // The hardware flag keeps its default here. The width of 200 passes the wing test as well,
    // since 200 is more than 185 + 1.
    Rules::Facts f;
    f.closedWidth = 200;
    f.housingWidth = 185;
    f.showsMusicModule = true;
    return f;
}

// The rows go from one activity to several at once, and together they spell out which one wins
// each place. A place is decided on its own: the leading piece, the trailing content and the text
// of one row may come from different activities.
TEST(ZodizClosedStateRules, WhatEachSideShowsByActivity) {
    struct Case {
        const char* name;
        Rules::Facts facts;
        std::optional<Piece> leading;
        std::vector<Piece> extras;
        Trailing trailing;
        Text text;
        // Extras come first and the leading piece last: a cover with a focus ring as its extra
        // gives focusRing, cover.
        std::vector<Leading> leadingSlot;
    };
    // Takes the facts by value, so base stays untouched and each row starts from the same idle
    // state.
    const auto with = [](Rules::Facts f, auto change) {
        change(f);
        return f;
    };
    const auto base = software();
    const Case cases[] = {
        {"nothing going on", base, std::nullopt, {}, Trailing::brandMark, Text::none, {}},
        {"keep-awake alone",
         with(base, [](auto& f) { f.isKeepAwakeActive = true; }),
         std::nullopt,
         {},
         Trailing::keepAwake,
         Text::none,
         {}},
        {"music",
         with(base, [](auto& f) { f.hasTrack = true; }),
         Piece::cover,
         {},
         Trailing::waveform,
         Text::track,
         {Leading::cover}},
        {"music and timer, music first",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  f.isPomodoroActive = true;
                  f.musicFirst = true;
                  // Cleared by hand because the focus priority is on by default; the next row
                  // relies on that and sets neither flag.
                  f.focusFirst = false;
              }),
         Piece::cover,
         {Piece::focusRing},
         Trailing::waveform,
         Text::track,
         {Leading::focusRing, Leading::cover}},
        {"music and timer, focus first",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  f.isPomodoroActive = true;
              }),
         Piece::focusRing,
         {},
         Trailing::pomodoroTime,
         Text::pomodoro,
         {Leading::focusRing}},
        // Neither priority: the wings favour the timer, the text the track.
        {"music and timer, other priority",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  f.isPomodoroActive = true;
                  // The one difference from the row above, and only the text moves, from the timer
                  // to the track. Against the music-first row only musicFirst differs, and there
                  // the wings move instead: the wings follow musicFirst, the text follows
                  // focusFirst.
                  f.focusFirst = false;
              }),
         Piece::focusRing,
         {},
         Trailing::pomodoroTime,
         Text::track,
         {Leading::focusRing}},
        {"music page hidden",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  // The track is still there, yet the row expects the same as when nothing is
                  // going on: without the music module a track counts for nothing.
                  f.showsMusicModule = false;
              }),
         std::nullopt,
         {},
         Trailing::brandMark,
         Text::none,
         {}},
        {"cleanup with music",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  // Next to a track the cleanup ring is just an extra and the waveform keeps the
                  // trailing side. Without one, in the next row, the ring leads and the percent
                  // appears.
                  f.isCleaning = true;
              }),
         Piece::cover,
         {Piece::cleanupRing},
         Trailing::waveform,
         Text::track,
         {Leading::cleanupRing, Leading::cover}},
        {"cleanup alone",
         with(base, [](auto& f) { f.isCleaning = true; }),
         Piece::cleanupRing,
         {},
         Trailing::cleanupPercent,
         Text::none,
         {Leading::cleanupRing}},
        {"cleanup beats keep-awake",
         with(base,
              [](auto& f) {
                  f.isCleaning = true;
                  f.isKeepAwakeActive = true;
              }),
         Piece::cleanupRing,
         {},
         Trailing::cleanupPercent,
         Text::none,
         {Leading::cleanupRing}},
        {"highlight over music",
         with(base,
              [](auto& f) {
                  f.hasTrack = true;
                  // The highlight takes the trailing side and the text, but the cover keeps its
                  // leading place.
                  f.hasHighlight = true;
              }),
         Piece::cover,
         {},
         Trailing::highlightSeal,
         Text::highlight,
         {Leading::cover}},
        {"celebration over a highlight",
         with(base,
              [](auto& f) {
                  f.isPomodoroActive = true;
                  f.hasHighlight = true;
                  // The celebration wins the seal only; the text stays with the highlight, so both
                  // flags matter in this row.
                  f.isCelebrating = true;
              }),
         Piece::focusRing,
         {},
         Trailing::celebrationSeal,
         Text::highlight,
         {Leading::focusRing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = Rules::derive(c.facts);
        EXPECT_EQ(d.wings.leading, c.leading);
        EXPECT_EQ(d.wings.extras, c.extras);
        EXPECT_EQ(d.trailing, c.trailing);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.leadingSlot, c.leadingSlot);
    }
}

TEST(ZodizClosedStateRules, InsetsAndSealSizeFollowTheWings) {
    struct Case {
        const char* name;
        Rules::Facts facts;
        bool wings;
        // Each extra adds 12 to the leading inset: 13 with none, 13 + 12 = 25 with one, 13 + 24 =
        // 37 with two. The trailing inset does not depend on the extras.
        double leading;
        double trailing;
        // 15 on a hardware notch with wings, 13 on one without, 14 in the software layout.
        double seal;
    };
    auto narrow = hardware();
    // Exactly the housing plus one, 185 + 1. The comparison is strict, so 186 has no wings while
    // 186.5 below has them.
    narrow.closedWidth = 186;
    auto justWider = hardware();
    justWider.closedWidth = 186.5;
    auto oneExtra = hardware();
    oneExtra.hasTrack = true;
    // The cover leads, which makes the cleanup ring the single extra.
    oneExtra.isCleaning = true;
    auto twoExtras = oneExtra;
    twoExtras.isPomodoroActive = true;
    // Keeps the cover in the lead, so the timer's ring joins the cleanup ring as a second extra
    // instead of replacing the cover.
    twoExtras.musicFirst = true;
    auto noScreen = hardware();
    // The housing width is optional. When it is empty the closed width is compared with 186
    // itself, with no further point added.
    noScreen.housingWidth.reset();
    noScreen.closedWidth = 186;
    auto noScreenWider = noScreen;
    noScreenWider.closedWidth = 187;
    const Case cases[] = {
        {"wings, no extras", hardware(), true, 13, 13, 15},
        {"housing plus one point", narrow, false, 8, 8, 13},
        {"a little more", justWider, true, 13, 13, 15},
        {"one extra", oneExtra, true, 25, 13, 15},
        {"two extras", twoExtras, true, 37, 13, 15},
        {"no screen: against 186", noScreen, false, 8, 8, 13},
        {"no screen, wider", noScreenWider, true, 13, 13, 15},
        // The width test holds, but the software layout has no wing insets.
        {"software", software(), true, 8, 8, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = Rules::derive(c.facts);
        EXPECT_EQ(d.hasWings, c.wings);
        EXPECT_DOUBLE_EQ(d.leadingInset, c.leading);
        EXPECT_DOUBLE_EQ(d.trailingInset, c.trailing);
        EXPECT_DOUBLE_EQ(d.sealSize, c.seal);
    }
}

// Three things must hold together: the last state is a running work block, the next is a short or
// long break, and the notch is visible. A paused work block does not count as work, so going from
// the pause straight to a break is not celebrated.
TEST(ZodizClosedStateRules, OnlyAWorkBlockEndingInABreakIsCelebrated) {
    const auto work = PomodoroState::work();
    struct Case {
        PomodoroState last;
        PomodoroState next;
        bool visible;
        bool celebrates;
    };
    const Case cases[] = {
        {work, PomodoroState::shortBreak(), true, true},
        {work, PomodoroState::longBreak(), true, true},
        {work, PomodoroState::shortBreak(), false, false},
        {work, PomodoroState::idle(), true, false},
        {work, PomodoroState::paused(PomodoroPhase::work), true, false},
        {PomodoroState::paused(PomodoroPhase::work), PomodoroState::shortBreak(), true, false},
        {PomodoroState::idle(), PomodoroState::shortBreak(), true, false},
        {PomodoroState::shortBreak(), PomodoroState::longBreak(), true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rules::celebrates(c.last, c.next, c.visible), c.celebrates)
            << c.last.titleKey() << " -> " << c.next.titleKey() << (c.visible ? "" : " hidden");
    }
}

TEST(ZodizClosedStateRules, TextsAreTheCallersAsWritten) {
    // Markup passes through unescaped, so whoever displays this text must treat it as plain text.
    EXPECT_EQ(Rules::trackText("<b>Canción</b>", "Artista"), "<b>Canción</b> \u00B7 Artista");
    // An empty artist still leaves the separator and the space after it.
    EXPECT_EQ(Rules::trackText("Canción", ""), "Canción \u00B7 ");
    EXPECT_EQ(Rules::pomodoroText("  Escribir\n", PomodoroState::work()), "Escribir");
    // Blank covers Unicode spaces too: the no-break space U+00A0 and the ideographic space U+3000
    // go as well. Nothing is left, so the state's own title takes over.
    EXPECT_EQ(Rules::pomodoroText(" \n\t\u00A0\u3000", PomodoroState::work()),
              PomodoroState::work().localizedTitle());
    EXPECT_EQ(Rules::pomodoroText("", PomodoroState::paused(PomodoroPhase::shortBreak)),
              PomodoroState::paused(PomodoroPhase::shortBreak).localizedTitle());
    // An em space in front and a line separator behind, each three bytes long in UTF-8. The space
    // between the letters stays.
    EXPECT_EQ(Rules::trimmed("\u2003a b\u2028"), "a b");
    // The letter takes two bytes in UTF-8; a trim that judged single bytes could cut it in half.
    EXPECT_EQ(Rules::trimmed("ñ"), "ñ");
}

TEST(ZodizClosedStateRules, CoverIsTheArtworkThenTheAppIcon) {
    // The first argument is a gate: when it is false, as in the last line, artwork and icon are
    // both ignored. After it artwork wins over the icon, and with neither there is no cover.
    EXPECT_EQ(Rules::cover(true, true, true), Rules::Cover::artwork);
    EXPECT_EQ(Rules::cover(true, false, true), Rules::Cover::appIcon);
    EXPECT_EQ(Rules::cover(true, false, false), Rules::Cover::none);
    EXPECT_EQ(Rules::cover(false, true, true), Rules::Cover::none);
}

TEST(ZodizClosedStateRules, MusicAndFocusVisibilityFollowTheModuleLayout) {
    tavrin::testing::OverlayHarness h;
    EXPECT_TRUE(Rules::showsMusicModule(h.registry));
    EXPECT_TRUE(Rules::isFocusVisible(h.registry, h.registry.layout()));

    h.registry.setPageVisible("music", false);
    h.registry.setPageVisible("pomodoro", false);
    EXPECT_FALSE(Rules::showsMusicModule(h.registry));
    EXPECT_FALSE(Rules::isFocusVisible(h.registry, h.registry.layout()));

    h.registry.setPageVisible("music", true);
    // The page itself has just been made visible again, so only the switched-off module can turn
    // the answer to false.
    h.registry.setActive(TavrinModuleID::zodiz, false);
    EXPECT_FALSE(Rules::showsMusicModule(h.registry)) << "the music page's owner is off";
}

// A pause hides the phase beneath it: a paused short break gets the paused ring and the secondary
// colour, not those of rest. Idle looks the same as paused but shows no time.
TEST(CompactPomodoroRules, PhaseAndColourByState) {
    const auto& theme = TavrinTheme::dark();
    struct Case {
        PomodoroState state;
        TavrinRingPhase phase;
        TavrinRGB colour;
        bool showsTime;
    };
    const Case cases[] = {
        {PomodoroState::work(), TavrinRingPhase::work, theme.accentText(), true},
        {PomodoroState::shortBreak(), TavrinRingPhase::rest, theme.restText(), true},
        {PomodoroState::longBreak(), TavrinRingPhase::rest, theme.restText(), true},
        {PomodoroState::paused(PomodoroPhase::shortBreak), TavrinRingPhase::paused, theme.textSecondary(),
         true},
        {PomodoroState::idle(), TavrinRingPhase::paused, theme.textSecondary(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.titleKey());
        EXPECT_EQ(CompactPomodoroRules::ringPhase(c.state), c.phase);
        EXPECT_EQ(CompactPomodoroRules::timeColor(theme, c.state), c.colour);
        EXPECT_EQ(CompactPomodoroRules::showsTime(c.state), c.showsTime);
    }
    EXPECT_EQ(CompactPomodoroRules::timeAccessibilityLabel(PomodoroState::work(), "12:05"),
              PomodoroState::work().localizedTitle() + ", 12:05");
}

// Every row is read four ways, for the pieces and for the glyph, with and without reduced motion.
// Pieces and glyph share a curve except for Change::other.
TEST(ZodizClosedStateRules, EachChangeMovesThePiecesAlongItsOwnCurve) {
    using Change = Rules::Change;
    // Built here with its own duration instead of coming from TavrinMotion, so a new highlight
    // duration must be entered here too.
    const auto ease = TavrinAnimationCurve::easeInOut(0.3);
    const auto standard = TavrinMotion::standard();
    struct Case {
        Change change;
        std::optional<TavrinAnimationCurve> pieces;
        TavrinAnimationCurve glyph;
        // Reduced motion shortens the motion curve; the highlight keeps its ease.
        std::optional<TavrinAnimationCurve> reducedPieces;
        TavrinAnimationCurve reducedGlyph;
    };
    const auto reduced = TavrinMotion::reduced();
    const Case cases[] = {
        {Change::highlight, ease, ease, ease, ease},
        {Change::cleaning, standard, standard, reduced, reduced},
        {Change::celebration, standard, standard, reduced, reduced},
        {Change::music, standard, standard, reduced, reduced},
        // Anything else puts the pieces in place at once; a new glyph still fades in.
        {Change::other, std::nullopt, standard, std::nullopt, reduced},
    };
    for (const auto& c : cases) {
        // The rows have no names, so a failure is traced by the number of the enum value.
        SCOPED_TRACE(static_cast<int>(c.change));
        EXPECT_EQ(Rules::transitionCurve(c.change, false), c.pieces);
        EXPECT_EQ(Rules::glyphCurve(c.change, false), c.glyph);
        EXPECT_EQ(Rules::transitionCurve(c.change, true), c.reducedPieces);
        EXPECT_EQ(Rules::glyphCurve(c.change, true), c.reducedGlyph);
    }
}

// refined compares the facts before and after a change. It may turn Change::other into
// Change::music, but a change that already has a more specific kind comes back as it was.
TEST(ZodizClosedStateRules, TheHardwareNotchCountsMusicChangesAsTheirOwn) {
    using Change = Rules::Change;
    auto playing = hardware();
    playing.hasTrack = true;
    playing.isPlaying = true;
    auto paused = playing;
    paused.isPlaying = false;
    auto hidden = playing;
    hidden.showsMusicModule = false;
    auto wider = playing;
    wider.closedWidth = 321;

    EXPECT_EQ(Rules::refined(Change::other, hardware(), playing), Change::music);
    EXPECT_EQ(Rules::refined(Change::other, playing, paused), Change::music);
    EXPECT_EQ(Rules::refined(Change::other, playing, hidden), Change::music) << "music no longer shows";
    // Only the width differs, 321 against 273, and width is not a music matter.
    EXPECT_EQ(Rules::refined(Change::other, playing, wider), Change::other);
    // The same step from playing to paused that counted as music above; here the given highlight
    // wins.
    EXPECT_EQ(Rules::refined(Change::highlight, playing, paused), Change::highlight);

    // The software row has no such group.
    auto softPlaying = software();
    softPlaying.hasTrack = true;
    softPlaying.isPlaying = true;
    // The same track and play change as in the first hardware check, so the different answer comes
    // from the layout alone.
    EXPECT_EQ(Rules::refined(Change::other, software(), softPlaying), Change::other);
}

} // namespace
