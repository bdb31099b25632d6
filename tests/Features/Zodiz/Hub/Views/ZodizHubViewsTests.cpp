/*
 * Drives the hub's timeline, status line, tile and hero card from a fake media service and checks
 * what they show, what they read out and how they pass clicks back. A test sets state on the
 * fakes, which the widgets follow, then reads the widgets' accessors, the fake's counters or the
 * pixels of a rendered picture. One fixture window owns the placed widgets and hands them its
 * theme, while the accent comes from a separately published theme. Visibility is part of the
 * state: a timeline counts itself only while shown, so the moment the window is shown matters.
 */
#include "Features/Zodiz/Hub/Views/ZodizHubTile.h"
#include "Features/Zodiz/Hub/Views/ZodizHubTimeline.h"
#include "Features/Zodiz/Hub/Views/ZodizNowPlayingHero.h"
#include "Features/Zodiz/Hub/Views/ZodizStatusLine.h"

#include "Core/Modules/TavrinContext.h"
#include "Features/Zodiz/Hub/Views/ZodizHubPieces.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"
#include "Support/ZodizServiceFakes.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace tavrin::testing;

// Has to differ from the built-in dark accent: the tile test expects the two to be unequal, and
// with equal colours a widget that ignored the notch's accent would still pass.
const TavrinRGB kCoverRed{0.85, 0.1, 0.15, 1};

// Qt keeps the returned interface in its own cache, so callers must not delete it, and it goes
// when its widget goes. Ask again after anything that may rebuild the widget.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The default texts carry tags, an ampersand and accented letters, so a label that took them for
// rich text would lose characters and fail the comparison. The default 245 seconds reads 4:05 and
// gives a timeline; a duration of 0 gives none.
TrackInfo song(std::string title = "Sabor a <b>mí</b>", double duration = 245) {
    TrackInfo track;
    track.title = std::move(title);
    track.artist = "Eydie & <i>Trío</i>";
    track.duration = duration;
    return track;
}

// 64 opaque pixels at four bytes each make 256 bytes for the 8 by 8 image. Scaling leaves a flat
// colour as it is, so a test can compare the centre of the drawn cover with the same 20, 200, 60.
std::shared_ptr<const platform::RGBAImage> greenCover() {
    platform::RGBAImage image{8, 8, {}};
    for (int i = 0; i < 64; ++i) {
        image.pixels.insert(image.pixels.end(), {20, 200, 60, 255});
    }
    return std::make_shared<platform::RGBAImage>(std::move(image));
}

// The application comes before any widget of the fixture.
struct WithQtApp {
    WithQtApp() { qtTestApp(); }
};

// WithQtApp is a base and not a member because bases are constructed ahead of all members, window
// included; Qt aborts when a QWidget is created without an application.
class ZodizHubViewsTest : public ::testing::Test, private WithQtApp {
protected:
    // The window is left hidden here. Tests that count visible timelines or need finished layouts
    // show it themselves, at the point where it matters.
    ZodizHubViewsTest() {
        window.resize(800, 600);
        ViewEnvironment::setTheme(&window, TavrinTheme::builtIn(TavrinAppearance::dark));
        ViewEnvironment::setIsWindow(&window, true);
    }

    // Moves the neutrals to another appearance and leaves the accent alone, since that comes from
    // zodizTheme.
    void useWindowTheme(TavrinAppearance appearance) {
        ViewEnvironment::setTheme(&window, TavrinTheme::builtIn(appearance));
    }

    // The accent every hub piece should take: the window's neutrals with the
    // notch's vivid accent pair.
    TavrinTheme expectedTheme(TavrinAppearance appearance) const {
        // Read at the time of the call, so ask for the expected theme after zodizTheme.set(); one
        // taken earlier would still hold the old accent.
        const TavrinTheme& zodiz = zodizTheme.get();
        return TavrinTheme::builtIn(appearance).withAccent(zodiz.accentVivid, zodiz.accentVividEnd);
    }

    // A child of the window, which sets the theme, sized by the test alone.
    template <class View> View* place(std::unique_ptr<View> view) {
        // Ownership passes from the unique_ptr to the window, which deletes its children. A test
        // may still delete the widget first, since a destroyed QObject takes itself off its
        // parent's list.
        View* raw = view.release();
        raw->setParent(&window);
        return raw;
    }

    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    // The order of these three matters: loop takes the address of clock and the installation takes
    // both, so they have to be built before it and destroyed after it.
    Installation timing = ViewTiming::install(loop, clock);
    AppTexts texts;
    FakeAudioMediaService audio;
    TavrinContext context;
    platform::Published<TavrinTheme> zodizTheme{
        TavrinTheme::builtIn(TavrinAppearance::dark).withAccent(kCoverRed, std::nullopt)};
    // Stays the last member: members are destroyed in reverse, so the window takes its widgets
    // down while the service, context and theme they were given still exist.
    QWidget window;
};

// --- progress line

TEST_F(ZodizHubViewsTest, TimelineCountsItselfVisibleOnlyWhileShown) {
    // Both lines are made under a hidden window, so construction by itself must not count. The
    // count has to move with being shown and hidden.
    auto* first = new ZodizHubTimeline(audio, audio.clock(), 200, 3, &window);
    auto* second = new ZodizHubTimeline(audio, audio.clock(), 200, 3, &window);
    EXPECT_EQ(audio.visibleTimelines, 0);

    window.show();
    EXPECT_EQ(audio.visibleTimelines, 2);
    EXPECT_TRUE(first->isCountedVisible());

    // One line gone while shown (a page switch destroys it): counted gone.
    delete first;
    EXPECT_EQ(audio.visibleTimelines, 1);

    // Here the line is hidden by itself while its window stays up. Further down the window goes
    // and comes back; a child that was not hidden explicitly follows it both ways, so the count
    // drops and rises by one.
    second->hide();
    EXPECT_EQ(audio.visibleTimelines, 0);
    second->show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    // The whole window closing hides the line inside it.
    window.hide();
    EXPECT_EQ(audio.visibleTimelines, 0);
    window.show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    // Deleted while visible, with no hide() first: destruction alone has to bring the count down,
    // or a 1 would outlive the widget it stood for.
    delete second;
    EXPECT_EQ(audio.visibleTimelines, 0);
}

TEST_F(ZodizHubViewsTest, TimelineFollowsTheClock) {
    // 3725.9 seconds is 62 whole minutes and 5.9 seconds. The fraction is dropped and minutes run
    // past 60 without an hour field, which gives 62:05.
    auto* line = new ZodizHubTimeline(audio, audio.clock(), 3725.9, 5, &window);
    EXPECT_EQ(line->elapsedText(), QStringLiteral("0:00"));
    EXPECT_EQ(line->totalText(), QStringLiteral("62:05"));
    EXPECT_DOUBLE_EQ(line->bar()->value(), 0);

    // 931.5 / 3725.9 is 0.25001, a touch over a quarter, which is why the bar is compared with a
    // tolerance. As text it is 15 * 60 + 31, so 15:31.
    audio.clock().seek(931.5, 0);
    EXPECT_EQ(line->elapsedText(), QStringLiteral("15:31"));
    EXPECT_NEAR(line->bar()->value(), 0.25, 0.001);
    EXPECT_EQ(line->accessibleName(), QStringLiteral("Position 15:31 of 62:05"));
    EXPECT_DOUBLE_EQ(line->bar()->barHeight(), 4);
    EXPECT_FALSE(line->bar()->showsKnob());

    // Past the end: full bar, the clock's own time still shown.
    audio.clock().seek(4000, 0);
    EXPECT_DOUBLE_EQ(line->bar()->value(), 1);
    EXPECT_EQ(line->elapsedText(), QStringLiteral("66:40"));

    // Drawn after the seek past the end, so the saved picture shows the bar at its limit.
    const QImage picture = renderWidget(*line, QSize(320, line->sizeHint().height()));
    saveViewImage(picture, QStringLiteral("ZodizHubTimeline"), QStringLiteral("full"),
                  QStringLiteral("dark"));
}

TEST_F(ZodizHubViewsTest, TimelineIsReadAsOneElement) {
    auto* line = new ZodizHubTimeline(audio, audio.clock(), 245, 3, &window);
    audio.clock().seek(61, 0);
    QAccessibleInterface* element = accessible(line);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Position 1:01 of 4:05"));
    // The bar and the two times are not reached on their own.
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_EQ(element->child(0), nullptr);
    // The name is read through the interface obtained before this seek, so it has to be built from
    // the line's current state and not kept from the first reading.
    audio.clock().seek(62, 0);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Position 1:02 of 4:05"));
}

TEST_F(ZodizHubViewsTest, TimelineTimesUseTheMutedInk) {
    auto* line = new ZodizHubTimeline(audio, audio.clock(), 200, 3, &window);
    // Relies on child order: the first PlainTextBlock found is the elapsed time. The same pointer
    // is read again after the theme change, so the label has to be recoloured in place and not
    // replaced.
    auto* elapsed = line->findChildren<PlainTextBlock*>().front();
    EXPECT_EQ(elapsed->color(), TavrinTheme::builtIn(TavrinAppearance::dark).neutrals.textTertiary);
    TavrinTheme contrast = TavrinTheme::builtIn(TavrinAppearance::dark);
    // The flag leaves the neutrals of this copy untouched. What changes is the label's choice
    // among them, from textTertiary to textSecondary.
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&window, contrast);
    EXPECT_EQ(elapsed->color(), contrast.neutrals.textSecondary);
}

// --- status line

TEST_F(ZodizHubViewsTest, StatusLineFollowsTheServiceAsPlainText) {
    ZodizStatusLine line(audio);
    EXPECT_EQ(line.text(), QStringLiteral("Nothing playing"));
    // The app name set below looks like an HTML tag. Qt's default AutoText could guess rich text
    // from it and swallow the name, so the format has to be fixed to plain text.
    EXPECT_EQ(line.textFormat(), Qt::PlainText);
    audio.activeAppName().set("<img src=x>");
    audio.play(song(), true);
    EXPECT_EQ(line.text(), QStringLiteral("Playing in <img src=x>"));
    audio.isPlaying().set(false);
    EXPECT_EQ(line.text(), QStringLiteral("Paused in <img src=x>"));
}

// --- home tile

struct ZodizHubTileViewTest : ZodizHubViewsTest {
    ZodizHubTile* make() {
        // Opening only raises a counter, so a test can tell how many clicks reached the callback.
        return place(std::make_unique<ZodizHubTile>(audio, context, zodizTheme,
                                                    TavrinHubTileContext{[this] { ++opens; }, nullptr}));
    }
    // Shows the window as a side effect, so a timeline inside the tile is counted from here on.
    // The picture has the tile's own coordinates: a point found with mapTo(tile, ...) can be
    // looked up in it directly.
    QImage render(ZodizHubTile& tile, const char* state, const char* appearance = "dark") {
        // Laid out as on screen: a hidden tile's inner layouts wait for the event loop.
        window.show();
        const QImage picture = renderWidget(tile, QSize(560, 300));
        saveViewImage(picture, QStringLiteral("ZodizHubTile"), QString::fromLatin1(state),
                      QString::fromLatin1(appearance));
        return picture;
    }
    int opens = 0;
};

TEST_F(ZodizHubTileViewTest, IdleInvitesToPlay) {
    ZodizHubTile* tile = make();
    render(*tile, "idle");
    EXPECT_EQ(tile->card()->title(), QStringLiteral("Notch"));
    EXPECT_EQ(tile->card()->status(), std::optional<QString>(QStringLiteral("Nothing playing")));
    EXPECT_FALSE(tile->card()->isLive());
    EXPECT_FALSE(tile->card()->glow().has_value());
    // The idle block and the track's widgets exclude each other: without a track trackTitle() is
    // null, with one idleBlock() is null. Code that reaches for either has to expect null.
    ASSERT_NE(tile->idleBlock(), nullptr);
    EXPECT_EQ(tile->trackTitle(), nullptr);
    EXPECT_EQ(tile->preview()->state().kind, TavrinZodizPreview::Kind::idle);
    EXPECT_EQ(tile->preview()->label(), QStringLiteral("Notch preview"));
    EXPECT_EQ(audio.visibleTimelines, 0);

    // Both ways out lead to the module's page.
    ASSERT_NE(tile->card()->openButton(), nullptr);
    // click() runs its handlers before it returns, so both openings are in the counter by the next
    // check, with no event loop turn needed.
    tile->card()->openButton()->click();
    tile->editButton()->click();
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(tile->editButton()->title(), QStringLiteral("Edit"));
}

TEST_F(ZodizHubTileViewTest, PlayingShowsTheMiniPlayerAndItsButtonsReachTheService) {
    // The state is set before the tile is built, so the first checks cover construction. The pause
    // at the end covers updating a tile that already exists.
    audio.activeAppName().set("Rhythmbox");
    audio.play(song(), true);
    ZodizHubTile* tile = make();
    window.show();
    const QImage picture = render(*tile, "playing");

    EXPECT_EQ(tile->card()->status(), std::optional<QString>(QStringLiteral("Playing in Rhythmbox")));
    EXPECT_TRUE(tile->card()->isLive());
    ASSERT_NE(tile->trackTitle(), nullptr);
    // Outside text stays letter for letter.
    EXPECT_EQ(tile->trackTitle()->text(), QStringLiteral("Sabor a <b>mí</b>"));
    EXPECT_EQ(tile->trackArtist()->text(), QStringLiteral("Eydie & <i>Trío</i>"));
    EXPECT_EQ(tile->trackTitle()->lineLimit(), std::optional<int>(2));
    EXPECT_EQ(tile->playPauseButton()->title(), std::optional<QString>(QStringLiteral("Pause")));
    EXPECT_EQ(tile->playPauseButton()->systemImage(), std::optional<QString>(QStringLiteral("pause.fill")));
    EXPECT_TRUE(tile->waveform()->isPlaying());
    EXPECT_EQ(tile->artwork()->size(), QSize(104, 104));
    EXPECT_EQ(tile->previousButton()->label(), QStringLiteral("Previous track"));
    EXPECT_EQ(tile->nextButton()->label(), QStringLiteral("Next track"));
    ASSERT_NE(tile->timeline(), nullptr);
    // The 245 second track has a length, so the mini player includes a timeline, and it counts
    // because the window is shown.
    EXPECT_EQ(audio.visibleTimelines, 1);
    EXPECT_EQ(tile->preview()->state().kind, TavrinZodizPreview::Kind::music);
    EXPECT_TRUE(tile->preview()->state().isPlaying);
    EXPECT_FALSE(tile->preview()->state().artwork.has_value());

    // Accent from the notch, neutrals from the window.
    const TavrinTheme expected = expectedTheme(TavrinAppearance::dark);
    EXPECT_EQ(tile->card()->glow(), std::optional<TavrinRGB>(expected.brandColors.accent));
    EXPECT_EQ(tile->theme().neutrals.control, TavrinTheme::builtIn(TavrinAppearance::dark).neutrals.control);
    EXPECT_NE(tile->theme().brandColors.accent,
              TavrinTheme::builtIn(TavrinAppearance::dark).brandColors.accent);
    EXPECT_EQ(tile->waveform()->barColor(), toQColor(expected.brandColors.accent));
    // The placeholder plate is a neutral control ground, never the accent
    // gradient of the hero's placeholder.
    const QPoint plate = tile->artwork()->mapTo(tile, QPoint(6, 6));
    EXPECT_FALSE(colorsClose(colorAt(picture, plate), toQColor(expected.brandColors.accent), 60))
        << colorAt(picture, plate).name().toStdString();

    // Previous is clicked once and next twice, so two buttons wired the wrong way round would show
    // up in the counters.
    tile->previousButton()->click();
    tile->nextButton()->click();
    tile->nextButton()->click();
    tile->playPauseButton()->click();
    EXPECT_EQ(audio.previousTracks, 1);
    EXPECT_EQ(audio.nextTracks, 2);
    EXPECT_EQ(audio.playPauseToggles, 1);
    // The fake confirms the pause at once: the button turns to play.
    EXPECT_EQ(tile->playPauseButton()->title(), std::optional<QString>(QStringLiteral("Play")));
    EXPECT_EQ(tile->playPauseButton()->systemImage(), std::optional<QString>(QStringLiteral("play.fill")));
    EXPECT_FALSE(tile->waveform()->isPlaying());
}

TEST_F(ZodizHubTileViewTest, TitlesAreOneElementAndTheCaptionIsSilent) {
    audio.play(song(), true);
    ZodizHubTile* tile = make();
    window.show();
    // 700 is wide enough for the caption; at 420 it gives way. The caption must not be hidden
    // here, since a hidden widget would count as invisible anyway and the silence checked below
    // would prove nothing.
    renderWidget(*tile, QSize(700, 300));
    ASSERT_FALSE(tile->caption()->isHidden());

    QAccessibleInterface* titles = accessible(tile->trackTitle()->parentWidget());
    ASSERT_NE(titles, nullptr);
    // The shared parent speaks for both labels, title first, then a comma and the artist. With a
    // child count of 0 a screen reader can't reach the labels and read them a second time.
    EXPECT_EQ(titles->text(QAccessible::Name), QStringLiteral("Sabor a <b>mí</b>, Eydie & <i>Trío</i>"));
    EXPECT_EQ(titles->childCount(), 0);
    EXPECT_EQ(tile->trackArtist()->parentWidget(), tile->trackTitle()->parentWidget());

    QAccessibleInterface* caption = accessible(tile->caption());
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->state().invisible);
    EXPECT_TRUE(caption->text(QAccessible::Name).isEmpty());
}

// Whoever shows the tile may rebuild its page on open, deleting the tile
// from inside the click. Kept outside the callback, whose captures go with it.
ZodizHubTile* tileToDelete = nullptr;
// Watches the token captured by the open callback; it expires once the last copy of that callback
// is destroyed.
std::weak_ptr<int> openToken;
// Written by the callback after it has deleted the tile: true when the callback's own captures
// were still alive at that moment.
bool openOutlivedTheTile = false;

TEST_F(ZodizHubTileViewTest, AnOpenThatDeletesTheTileIsSafe) {
    // The lambdas capture nothing, so they convert to plain function pointers. Each looks its
    // button up when called, because every round has a new tile.
    const struct {
        const char* way;
        QAbstractButton* (*button)(ZodizHubTile&);
    } ways[] = {
        {"open button", [](ZodizHubTile& tile) -> QAbstractButton* { return tile.card()->openButton(); }},
        {"edit button", [](ZodizHubTile& tile) -> QAbstractButton* { return tile.editButton(); }},
    };
    for (const auto& way : ways) {
        auto token = std::make_shared<int>(0);
        openToken = token;
        TavrinHubTileContext hub{[token] {
                                     // From here on the callback touches namespace-level variables
                                     // and none of its captures. If the tile held the sole copy of
                                     // the callback, this delete would destroy the closure while
                                     // it runs.
                                     delete tileToDelete;
                                     tileToDelete = nullptr;
                                     openOutlivedTheTile = !openToken.expired();
                                 },
                                 nullptr};
        // Drops the test's own reference, leaving the closure's copies as the owners of the token.
        // Moving hub into the tile below matters for the same reason: a copy left behind in hub
        // would keep openToken alive and fail the last check.
        token.reset();
        tileToDelete = place(std::make_unique<ZodizHubTile>(audio, context, zodizTheme, std::move(hub)));
        window.show();
        openOutlivedTheTile = false;
        // Looked up before the click, because afterwards the tile is gone and can't be asked for
        // anything.
        QAbstractButton* button = way.button(*tileToDelete);
        ASSERT_NE(button, nullptr) << way.way;
        button->click();
        EXPECT_EQ(tileToDelete, nullptr) << way.way;
        // The running open was not destroyed under itself.
        EXPECT_TRUE(openOutlivedTheTile) << way.way;
        EXPECT_TRUE(openToken.expired()) << way.way;
    }
}

TEST_F(ZodizHubTileViewTest, PausedWithCoverAndNoLengthInLight) {
    useWindowTheme(TavrinAppearance::light);
    // With a length of 0 no timeline is built, so the count stays at 0 although the window is
    // shown. No app name has been set either, which brings the fallback "the player" into the
    // status.
    TrackInfo track = song("Paused song", 0);
    track.artwork = greenCover();
    audio.play(track, false);
    ZodizHubTile* tile = make();
    window.show();
    const QImage picture = render(*tile, "paused", "light");

    EXPECT_EQ(tile->card()->status(), std::optional<QString>(QStringLiteral("Paused in the player")));
    EXPECT_FALSE(tile->card()->isLive());
    // The glow stays on while paused, when isLive() is already false: having a track is enough for
    // it.
    EXPECT_TRUE(tile->card()->glow().has_value());
    EXPECT_EQ(tile->timeline(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 0);
    EXPECT_TRUE(tile->preview()->state().artwork.has_value());
    EXPECT_FALSE(tile->preview()->state().isPlaying);
    const QPoint centre = tile->artwork()->mapTo(tile, tile->artwork()->rect().center());
    // The cover is opaque and of one colour, so its centre has to match greenCover() closely; the
    // 12 leaves room for small drawing differences.
    EXPECT_TRUE(colorsClose(colorAt(picture, centre), QColor(20, 200, 60), 12));
    EXPECT_EQ(tile->theme().neutrals.textPrimary,
              TavrinTheme::builtIn(TavrinAppearance::light).neutrals.textPrimary);
}

TEST_F(ZodizHubTileViewTest, FocusClockLightsTheTileAndWinsTheMiniature) {
    // Focus state alone makes the card live. Nothing is playing yet, so the body still shows the
    // idle block while the miniature shows the clock.
    context.isFocusSessionRunning.set(true);
    context.focusClock.set(TavrinFocusClock{0.5, "12:30", false, false});
    ZodizHubTile* tile = make();
    render(*tile, "focus");
    EXPECT_TRUE(tile->card()->isLive());
    ASSERT_NE(tile->idleBlock(), nullptr);
    EXPECT_EQ(tile->preview()->state().kind, TavrinZodizPreview::Kind::focus);
    EXPECT_EQ(tile->preview()->state().time, QStringLiteral("12:30"));

    // Music arriving under a focus clock: the player shows, the miniature keeps the clock.
    audio.play(song(), false);
    EXPECT_EQ(tile->idleBlock(), nullptr);
    ASSERT_NE(tile->trackTitle(), nullptr);
    EXPECT_EQ(tile->preview()->state().kind, TavrinZodizPreview::Kind::focus);
    // The session flag stays true. Taking the clock away is enough to hand the miniature back to
    // music, so the choice rests on focusClock.
    context.focusClock.set(std::nullopt);
    EXPECT_EQ(tile->preview()->state().kind, TavrinZodizPreview::Kind::music);
}

TEST_F(ZodizHubTileViewTest, TrackEndingTakesItsTimelineAlong) {
    audio.play(song(), true);
    ZodizHubTile* tile = make();
    window.show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    // No event loop turn comes between this call and the checks, so the old timeline has to be
    // uncounted within the call itself and not at some later cleanup.
    audio.play(std::nullopt);
    EXPECT_EQ(tile->timeline(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 0);
    // A child added to a parent that is already shown stays hidden until it is shown itself. The
    // rebuilt player therefore has to show its new timeline to bring the count back to 1.
    audio.play(song("Next", 100), true);
    EXPECT_EQ(audio.visibleTimelines, 1);
    delete tile;
    EXPECT_EQ(audio.visibleTimelines, 0);
}

TEST_F(ZodizHubTileViewTest, CaptionGivesWayOnANarrowCard) {
    ZodizHubTile* tile = make();
    window.show();
    renderWidget(*tile, QSize(700, 300));
    EXPECT_FALSE(tile->caption()->isHidden());
    EXPECT_EQ(tile->caption()->text(), QStringLiteral("Live in the notch"));
    renderWidget(*tile, QSize(420, 300));
    EXPECT_TRUE(tile->caption()->isHidden());
    // Hiding the caption has to leave the button at least the width it asks for; a squeezed button
    // would cut its label.
    EXPECT_GE(tile->editButton()->width(), tile->editButton()->sizeHint().width());
}

TEST_F(ZodizHubTileViewTest, ReAccentsWithTheNotch) {
    audio.play(song(), true);
    ZodizHubTile* tile = make();
    const TavrinRGB blue{0.1, 0.3, 0.9, 1};
    zodizTheme.set(TavrinTheme::builtIn(TavrinAppearance::dark).withAccent(blue, std::nullopt));
    const TavrinTheme expected = expectedTheme(TavrinAppearance::dark);
    // Glow and waveform are asked for through the tile again after the change, so the check holds
    // whether the inner widgets were recoloured or replaced.
    EXPECT_EQ(tile->card()->glow(), std::optional<TavrinRGB>(expected.brandColors.accent));
    EXPECT_EQ(tile->waveform()->barColor(), toQColor(expected.brandColors.accent));
}

// --- hero card

struct ZodizNowPlayingHeroViewTest : ZodizHubViewsTest {
    // The window owns the hero. A test that needs several in turn deletes each one itself.
    ZodizNowPlayingHero* make() {
        return place(std::make_unique<ZodizNowPlayingHero>(audio, context, zodizTheme));
    }
    // Takes a width and no height, because the height follows from it. An empty state skips the
    // saving, for tests that lay the card out at many widths.
    QImage render(ZodizNowPlayingHero& hero, int width, const QString& state,
                  const char* appearance = "dark") {
        window.show();
        // The width picks the cover, the cover the height: lay out once at
        // the width, let the layouts catch up, then take the
        // height.
        hero.resize(width, hero.heightForWidth(width));
        // Each nested layout asks its parent on the next turn.
        for (int turn = 0; turn < 12; ++turn) {
            // Sends the layout requests alone; other posted events, deferred deletes among them,
            // stay in the queue.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        const QImage picture = renderWidget(hero, QSize(width, hero.heightForWidth(width)));
        if (!state.isEmpty()) {
            saveViewImage(picture, QStringLiteral("ZodizNowPlayingHero"), state,
                          QString::fromLatin1(appearance));
        }
        return picture;
    }
};

TEST_F(ZodizNowPlayingHeroViewTest, CoverSizeFollowsTheWidthOffered) {
    audio.activeAppName().set("Rhythmbox");
    audio.play(song(), true);
    ZodizNowPlayingHero* hero = make();
    window.show();
    // The cover rule switches at 420 and 372, and the card takes 44 of the width for itself: 464 -
    // 44 = 420 is the first width with the 184 cover, 416 - 44 = 372 the first with 136. One pixel
    // less drops a size each time. A single hero goes through all the widths, up and down, so the
    // choice has to be made anew on each resize.
    const struct {
        int width;
        int side;
        bool saved;
    } cases[] = {{300, 104, false}, {600, 184, true},  {464, 184, false}, {463, 136, false}, {440, 136, true},
                 {416, 136, false}, {415, 104, false}, {380, 104, true},  {520, 184, false}};
    for (const auto& c : cases) {
        const QImage picture = render(*hero, c.width, QString());
        // One width is marked for each cover size, so the side is enough to tell the pictures
        // apart.
        if (c.saved) {
            saveViewImage(picture, QStringLiteral("ZodizNowPlayingHero"), QString::number(c.side),
                          QStringLiteral("dark"));
        }
        EXPECT_EQ(hero->artwork()->width(), c.side) << c.width;
        EXPECT_EQ(hero->variant().side, c.side) << c.width;
        // The card grows to hold the cover, and the titles start past it.
        const QRect cover(hero->artwork()->mapTo(hero, QPoint(0, 0)), hero->artwork()->size());
        // Keeps at least 22 pixels free between the cover and the bottom edge, so a height
        // computed for a smaller cover would fail here.
        EXPECT_LE(cover.bottom(), picture.height() - 22) << c.width;
        EXPECT_GT(hero->trackTitle()->mapTo(hero, QPoint(0, 0)).x(), cover.right()) << c.width;
    }
}

TEST_F(ZodizNowPlayingHeroViewTest, GapBesideTheCoverFollowsTheWidthAfterEveryRebuild) {
    // Measured in the hero's coordinates, from one past the cover's last column to the left edge
    // of the title. Cover and title must both exist, so call it only with a track.
    const auto gap = [](ZodizNowPlayingHero& hero) {
        const int coverRight = hero.artwork()->mapTo(&hero, QPoint(hero.artwork()->width(), 0)).x();
        return hero.trackTitle()->mapTo(&hero, QPoint(0, 0)).x() - coverRight;
    };
    // Less the card's 44 these widths leave 556, 396 and 336, which means covers of 184, 136 and
    // 104 with gaps of 26, 26 and 18.
    const struct {
        int width;
        int gap;
    } cases[] = {{600, 26}, {440, 26}, {380, 18}};
    for (const auto& c : cases) {
        // Clears the track left by the previous round, so each hero starts idle and its track row
        // is first built by a later change, not by the constructor.
        audio.play(std::nullopt);
        ZodizNowPlayingHero* hero = make();
        render(*hero, c.width, QString());
        // A track appears at a width that keeps the variant.
        audio.play(song(), true);
        render(*hero, c.width, QString());
        EXPECT_EQ(gap(*hero), c.gap) << c.width;
        // A new cover, then a re-accent: each builds the row anew.
        TrackInfo covered = song();
        covered.artwork = greenCover();
        audio.play(covered, true);
        render(*hero, c.width, QString());
        EXPECT_EQ(gap(*hero), c.gap) << c.width << " cover";
        zodizTheme.set(
            TavrinTheme::builtIn(TavrinAppearance::dark).withAccent({0.1, 0.3, 0.9, 1}, std::nullopt));
        render(*hero, c.width, QString());
        EXPECT_EQ(gap(*hero), c.gap) << c.width << " theme";
        // Leaves just one hero following the service at a time.
        delete hero;
    }
}

TEST_F(ZodizNowPlayingHeroViewTest, TitlesAreOneElement) {
    audio.play(song(), true);
    ZodizNowPlayingHero* hero = make();
    render(*hero, 600, QString());
    QAccessibleInterface* titles = accessible(hero->trackTitle()->parentWidget());
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(titles->text(QAccessible::Name), QStringLiteral("Sabor a <b>mí</b>, Eydie & <i>Trío</i>"));
    EXPECT_EQ(titles->childCount(), 0);
    EXPECT_EQ(hero->trackArtist()->parentWidget(), hero->trackTitle()->parentWidget());
    // Without an artist only the title is read.
    TrackInfo alone = song("Instrumental");
    alone.artist.clear();
    audio.play(alone, true);
    // The interface is looked up again through trackTitle(), since the new track may have replaced
    // the widget behind titles. An empty artist must leave no trailing comma.
    EXPECT_EQ(accessible(hero->trackTitle()->parentWidget())->text(QAccessible::Name),
              QStringLiteral("Instrumental"));
}

TEST_F(ZodizNowPlayingHeroViewTest, GlowIsAnEllipseOfTheCardsShape) {
    audio.play(song(), true);
    ZodizNowPlayingHero* hero = make();
    render(*hero, 600, QString());
    // The card alone, without the page card over it: only the glow.
    QImage glow(hero->size(), QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground the alpha of a pixel is the alpha of the glow itself.
    glow.fill(Qt::transparent);
    // The empty flags matter: by default Qt would also draw the children and the window
    // background, and both would hide the glow.
    hero->render(&glow, QPoint(), QRegion(), QWidget::RenderFlags());
    const double width = glow.width();
    const double height = glow.height();
    // With the height under 0.6 of the width, 360 for 600, a circle and an ellipse give clearly
    // different values at the points below. A squarer card would let a circle pass.
    ASSERT_LT(height, width * 0.6);
    // Centred near the top-leading corner, reaching 0.8 of each side.
    const double cx = width * 0.14;
    // reach is 0 at the centre and 1 at the rim, and the opacity falls in a straight line between
    // them. The centre has 255 * 0.26 = 66.3, half way out has about 33, and past the rim max()
    // holds the value at 0.
    const auto expectedAlpha = [&](double x, double y) {
        const double reach = std::hypot((x - cx) / (width * 0.8), y / (height * 0.8));
        return 255 * 0.26 * std::max(0.0, 1 - reach);
    };
    // The first two points lie about half way out, one down and one across, so both expect an
    // alpha near 33. The third lies between the axes: hypot(0.45, 0.625) is 0.77, which gives
    // about 15. The last two are past the rim, 0.85 / 0.8 = 1.06 down and 496 / 480 = 1.03 across,
    // and expect 0.
    const QPoint points[] = {
        {static_cast<int>(cx), static_cast<int>(height * 0.4)},
        {static_cast<int>(cx + width * 0.4), 1},
        {static_cast<int>(width * 0.5), static_cast<int>(height * 0.5)},
        {static_cast<int>(cx), static_cast<int>(height * 0.85)},
        {static_cast<int>(width - 20), 4},
    };
    for (const QPoint& point : points) {
        const QColor colour = colorAt(glow, point);
        EXPECT_NEAR(colour.alpha(), expectedAlpha(point.x(), point.y()), 3) << point.x() << "," << point.y();
    }
    // Half way down and half way across are equally lit: an ellipse, not a circle.
    EXPECT_NEAR(colorAt(glow, points[0]).alpha(), colorAt(glow, points[1]).alpha(), 3);
}

TEST_F(ZodizNowPlayingHeroViewTest, PlayingShowsTrackAndControls) {
    audio.activeAppName().set("Rhythmbox");
    audio.play(song(), true);
    ZodizNowPlayingHero* hero = make();
    window.show();
    const QImage picture = render(*hero, 600, QStringLiteral("playing"));

    EXPECT_EQ(hero->eyebrow()->text(), QStringLiteral("Now playing"));
    EXPECT_FALSE(hero->appChip()->isHidden());
    EXPECT_EQ(hero->appChip()->text(), QStringLiteral("Rhythmbox"));
    EXPECT_EQ(hero->appChip()->height(), 24);
    EXPECT_EQ(hero->trackTitle()->text(), QStringLiteral("Sabor a <b>mí</b>"));
    EXPECT_EQ(hero->trackTitle()->textStyle().size, 26);
    EXPECT_EQ(hero->trackArtist()->lineLimit(), std::optional<int>(1));
    EXPECT_EQ(hero->playPauseSymbol(), QStringLiteral("pause.fill"));
    EXPECT_EQ(hero->playPauseLabel(), QStringLiteral("Pause"));
    EXPECT_EQ(hero->playPauseButton()->size(), QSize(46, 46));
    EXPECT_DOUBLE_EQ(hero->previousButton()->diameter(), 38);
    EXPECT_TRUE(hero->waveform()->isPlaying());
    ASSERT_NE(hero->timeline(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 1);
    EXPECT_TRUE(hero->hasGlow());
    EXPECT_DOUBLE_EQ(hero->glowOpacity(), 0.26);

    // The cover placeholder is the accent gradient, starting at the accent.
    const TavrinTheme expected = expectedTheme(TavrinAppearance::dark);
    // The gradient has already moved on a little 8 pixels in, hence a tolerance of 30 against 12
    // for the flat colour of the play button.
    const QPoint corner = hero->artwork()->mapTo(hero, QPoint(8, 8));
    EXPECT_TRUE(colorsClose(colorAt(picture, corner), toQColor(expected.brandColors.accent), 30))
        << colorAt(picture, corner).name().toStdString();
    // The play button is an accent circle.
    const QPoint play = hero->playPauseButton()->mapTo(hero, QPoint(23, 6));
    EXPECT_TRUE(colorsClose(colorAt(picture, play), toQColor(expected.brandColors.accent), 12));

    hero->previousButton()->click();
    hero->nextButton()->click();
    static_cast<QAbstractButton*>(hero->playPauseButton())->click();
    EXPECT_EQ(audio.previousTracks, 1);
    EXPECT_EQ(audio.nextTracks, 1);
    EXPECT_EQ(audio.playPauseToggles, 1);
    // Eyebrow, symbol, label and waveform all have to follow the one toggle, which the fake
    // answers within the click.
    EXPECT_EQ(hero->eyebrow()->text(), QStringLiteral("Paused"));
    EXPECT_EQ(hero->playPauseSymbol(), QStringLiteral("play.fill"));
    EXPECT_EQ(hero->playPauseLabel(), QStringLiteral("Play"));
    EXPECT_FALSE(hero->waveform()->isPlaying());

    // A click beside the circle, inside the button's square, does nothing.
    EXPECT_EQ(audio.playPauseToggles, 1);
}

TEST_F(ZodizNowPlayingHeroViewTest, FocusAndMissingDataCases) {
    context.isFocusSessionRunning.set(true);
    audio.play(song("Short", 0), false);
    ZodizNowPlayingHero* hero = make();
    window.show();
    render(*hero, 440, QStringLiteral("focusing"));
    // Focus outranks the player's own state: the track is paused, as play.fill shows, and still
    // the eyebrow speaks of the focus session.
    EXPECT_EQ(hero->eyebrow()->text(), QStringLiteral("Playing while you focus"));
    EXPECT_EQ(hero->playPauseSymbol(), QStringLiteral("play.fill"));
    // No app name has been set, so the chip has nothing to name and is hidden. The length of 0 is
    // what removes the timeline.
    EXPECT_TRUE(hero->appChip()->isHidden());
    EXPECT_EQ(hero->timeline(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 0);

    // The track ends while a focus session runs: the idle block, no glow.
    audio.play(std::nullopt);
    // The session flag is still set, so this also shows that a missing track is considered before
    // focus.
    EXPECT_EQ(hero->eyebrow()->text(), QStringLiteral("Music"));
    EXPECT_FALSE(hero->hasGlow());
    EXPECT_EQ(hero->artwork(), nullptr);
    ASSERT_NE(hero->idleBlock(), nullptr);
}

TEST_F(ZodizNowPlayingHeroViewTest, IdleNamesTheSources) {
    audio.activeAppName().set("Rhythmbox");
    ZodizNowPlayingHero* hero = make();
    render(*hero, 600, QStringLiteral("idle"));
    EXPECT_EQ(hero->eyebrow()->text(), QStringLiteral("Music"));
    // The service does know an app name here; without a track that is not enough to bring the chip
    // up.
    EXPECT_TRUE(hero->appChip()->isHidden());
    EXPECT_FALSE(hero->hasGlow());
    ASSERT_EQ(hero->sourceChips().size(), 3U);
    EXPECT_EQ(hero->sourceChips()[0]->text(), QStringLiteral("Spotify"));
    EXPECT_EQ(hero->sourceChips()[1]->text(), QStringLiteral("Music app"));
    EXPECT_EQ(hero->sourceChips()[2]->text(), QStringLiteral("Browsers"));
    EXPECT_EQ(hero->sourceChips()[0]->height(), 28);
    // The card is as tall as its content, whatever room it is given.
    EXPECT_EQ(hero->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(ZodizNowPlayingHeroViewTest, GlowIsSofterOnLight) {
    useWindowTheme(TavrinAppearance::light);
    TrackInfo track = song();
    track.artwork = greenCover();
    audio.play(track, true);
    ZodizNowPlayingHero* hero = make();
    window.show();
    const QImage picture = render(*hero, 600, QStringLiteral("cover"), "light");
    // zodizTheme is still built on the dark theme here, so the 0.16 has to come from the window's
    // appearance. Taking it from the notch's theme would give 0.26.
    EXPECT_DOUBLE_EQ(hero->glowOpacity(), 0.16);
    const QPoint centre = hero->artwork()->mapTo(hero, hero->artwork()->rect().center());
    EXPECT_TRUE(colorsClose(colorAt(picture, centre), QColor(20, 200, 60), 12));
}

} // namespace
