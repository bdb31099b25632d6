/*
 * Drives a live music card through a fake audio service, a recording HUD and a fake hover
 * detector, then checks what it shows, paints and writes back. The fixture builds cards on either
 * side of the layout breakpoint, renders them onto the theme's surface colour and samples pixels
 * from the result. The tests change values in the fakes while a card is alive, and its child views
 * are expected to follow without a rebuild. Fades, the cover slide and the drag hold are checked
 * by advancing the fixture's loop by set amounts. Children swapped out of a card may wait for
 * deferred deletion, so tests that swap them flush it.
 */
#include "Features/Zodiz/Music/Views/ZodizMusicPlayerCardView.h"

#include "Core/Localization/Loc.h"
#include "Features/Zodiz/Music/Views/MusicGlyphButton.h"
#include "Features/Zodiz/Music/Views/MusicPlayerTimelineScrubberView.h"
#include "Features/Zodiz/Music/Views/ZodizMusicCardControls.h"
#include "Features/Zodiz/Music/Views/ZodizMusicVolumeBar.h"
#include "MusicViewTestSupport.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/MarqueeText.h"
#include "Shared/UIComponents/Views/ViewTestTiming.h"
#include "Support/ZodizServiceFakes.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>

#include <functional>

#include <memory>

namespace {

using namespace tavrin::testing;
using Control = ZodizMusicCardControls::TransportControl;
using Cover = ZodizMusicCardRules::CoverContent;

// The two widths sit right at the breakpoint: 488 is the narrowest wide card and 487.5 falls just
// short of it. Running tests at both catches a shifted or inverted comparison that widths well
// apart would miss.
constexpr double kWide = 488;
constexpr double kNarrow = 487.5;

// One flat, opaque colour makes pixel checks simple: however the card scales or crops the image, a
// sample from inside it still reads the same red, green and blue.
std::shared_ptr<const platform::RGBAImage> solidImage(std::uint8_t red, std::uint8_t green,
                                                      std::uint8_t blue) {
    auto image = std::make_shared<platform::RGBAImage>();
    image->width = 8;
    image->height = 8;
    for (int i = 0; i < 64; ++i) {
        // 64 pixels of four bytes give 256 bytes, matching 8 x 8 x 4. The width, the height and
        // this loop must change together. Alpha 255 keeps the ground from showing through.
        image->pixels.insert(image->pixels.end(), {red, green, blue, 255});
    }
    return image;
}

// Fills in what the card displays, so the expected texts can be written out in full. The 240 s
// duration is what makes a seek to the middle come out as 120. Each call makes a new image object,
// but the title and artist stay the same, so repeated calls still mean the same song.
TrackInfo songWithCover() {
    TrackInfo track = sampleTrack("Canción de prueba", "Artista");
    track.album = "Disco";
    track.duration = 240;
    track.applicationName = "Reproductor";
    track.artwork = solidImage(200, 40, 60);
    return track;
}

// Repeats the breakpoint by hand, for traces and picture names only. It has to use the same
// inclusive comparison as the card, or a picture would be filed under the wrong layout.
QString layoutName(double width) {
    return width >= kWide ? QStringLiteral("wide") : QStringLiteral("narrow");
}

// Objects released with deleteLater stay alive until their DeferredDelete event is delivered, and
// no event loop does that here. The null receiver delivers it for all objects at once.
void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ZodizMusicPlayerCardViewTests : public ViewTimingTest {
protected:
    // Tracks and HUD flags that should count as the card's first content must be set before this
    // call; changes made afterwards are shown as transitions. The caller owns the card, and as a
    // local it is destroyed before the fakes it works with.
    std::unique_ptr<ZodizMusicPlayerCardView> make(double width,
                                                   const TavrinTheme& theme = TavrinTheme::dark()) {
        // Remembered for save(), which paints the ground in the theme of the card made last.
        // Saving an older card after making one with another theme would put it on the wrong
        // ground.
        theme_ = theme;
        auto card = std::make_unique<ZodizMusicPlayerCardView>(audio, hud, hover, 2.5, width);
        ViewEnvironment::setTheme(card.get(), theme, TavrinAccentRole::artwork);
        // The cast cuts 487.5 down to 487 for the widget, while the layout is chosen from the
        // exact width passed to the constructor.
        card->resize(static_cast<int>(width), 150);
        // The card must really be shown: the visibility checks and the count of visible timelines
        // depend on it.
        card->show();
        return card;
    }

    // Stores the picture under layout, state and appearance, such as "wide-playing" with "dark",
    // and hands it back for pixel checks. Laying the render on the surface colour gives
    // transparent areas a definite colour to compare.
    QImage save(ZodizMusicPlayerCardView& card, const QString& state, const char* appearance = "dark") {
        const QImage picture = onGround(renderWidget(card), toQColor(theme_.surfaceZodiz()));
        saveViewImage(picture, QStringLiteral("ZodizMusicPlayerCardView"),
                      layoutName(card.availableWidth()) + QLatin1Char('-') + state,
                      QString::fromLatin1(appearance));
        return picture;
    }

    // The colour at the middle of a child, in the card's picture.
    static QColor middleOf(const QImage& picture, const QWidget& child, const QWidget& card) {
        // The picture is in the card's coordinates, so the child's own centre has to be mapped up
        // to the card first. mapTo needs the card to be an ancestor of the child.
        return colorAt(picture, child.mapTo(&card, child.rect().center()));
    }

    FakeAudioMediaService audio;
    RecordingHUD hud;
    // Shares the loop that the tests advance, so the delayed end of a drag hold falls due exactly
    // when a test moves time past it.
    FakeHoverDetector hover{loop};
    // Theme of the card made last.
    TavrinTheme theme_;
};

// Covers both themes at both widths. Each card is built while playing and then paused in place, so
// the second half also proves that the existing widgets update.
TEST_F(ZodizMusicPlayerCardViewTests, PlayingAndPausedInBothLayouts) {
    for (const auto& [theme, appearance] :
         {std::pair{TavrinTheme::dark(), "dark"}, std::pair{TavrinTheme::light(), "light"}}) {
        for (const double width : {kWide, kNarrow}) {
            SCOPED_TRACE(layoutName(width).toStdString() + " " + appearance);
            // Playing before the card exists makes this its first content, so no cover slide or
            // fade is running when the picture is taken.
            audio.play(songWithCover(), true);
            auto card = make(width, theme);
            const bool wide = width >= kWide;
            ASSERT_NE(card->player(), nullptr);
            EXPECT_EQ(card->emptyState(), nullptr);
            EXPECT_EQ(card->coverFrame().size(), wide ? QSize(116, 116) : QSize(96, 96));
            EXPECT_EQ(card->coverFrame().left(), 0);
            EXPECT_EQ(card->coverContent(), Cover::artwork);
            EXPECT_EQ(card->titleText()->text(), QStringLiteral("Canción de prueba"));
            EXPECT_EQ(card->subtitleText()->text(), QStringLiteral("Artista \u2014 Disco"));
            const std::string playing = loc("music.state.playing");
            // Only the wide eyebrow has the state after the app name; the narrow one stays at
            // "Reproductor" whether playing or paused, which is why the paused check below is
            // limited to wide.
            EXPECT_EQ(card->eyebrow()->text().toStdString(),
                      wide ? "Reproductor \u00b7 " + playing : std::string("Reproductor"));
            EXPECT_TRUE(card->waveform()->isPlaying());
            auto* play = card->controls()->transportButton(Control::playPause);
            EXPECT_EQ(play->face().symbol, QStringLiteral("pause.fill"));
            EXPECT_EQ(play->face().glyphOffsetX, 0);
            EXPECT_EQ(play->label().toStdString(), loc("music.pause"));
            const QImage picture = save(*card, QStringLiteral("playing"), appearance);
            EXPECT_TRUE(colorsClose(middleOf(picture, *card->cover(), *card), QColor(200, 40, 60)))
                << "the artwork fills the cover";
            // Sampled while the pause glyph shows, because the gap between its two bars leaves the
            // circle's fill visible at the centre. The play triangle would cover that point. The
            // wider tolerance of 12 allows for blending around the glyph.
            EXPECT_TRUE(colorsClose(middleOf(picture, *play, *card), toQColor(theme.player.buttonFill), 12))
                << "the play button's circle";

            // The track stays the same and only the playing flag changes. The button pointer taken
            // above is still used below, so the controls must change their face here and not be
            // replaced.
            audio.isPlaying().set(false);
            EXPECT_EQ(play->face().symbol, QStringLiteral("play.fill"));
            EXPECT_EQ(play->face().glyphOffsetX, 1.5) << "the triangle sits right of centre";
            EXPECT_EQ(play->label().toStdString(), loc("music.play"));
            EXPECT_FALSE(card->waveform()->isPlaying());
            EXPECT_NEAR(card->waveform()->barColor().alphaF(), 0.45, 0.01);
            if (wide) {
                EXPECT_EQ(card->eyebrow()->text().toStdString(),
                          "Reproductor \u00b7 " + loc("music.state.paused"));
            }
            save(*card, QStringLiteral("paused"), appearance);
            // Every control sits inside the card.
            EXPECT_TRUE(card->rect().contains(card->coverFrame()));
            // These views may be nested, so their own geometry would be relative to some inner
            // parent. Mapping the origin to the card gives a rectangle that can be tested against
            // the card's bounds.
            for (QWidget* piece :
                 {static_cast<QWidget*>(card->controls()), static_cast<QWidget*>(card->scrubber()),
                  static_cast<QWidget*>(card->titleText())}) {
                EXPECT_TRUE(
                    card->rect().contains(QRect(piece->mapTo(card.get(), QPoint(0, 0)), piece->size())))
                    << piece->objectName().toStdString();
            }
        }
    }
}

// Follows the empty page through its two-player, one-player and no-player forms, then swaps it for
// a track and back on one living card.
TEST_F(ZodizMusicPlayerCardViewTests, EmptyStateOffersThePlayersAndGivesWayToATrack) {
    for (const auto& [theme, appearance] :
         {std::pair{TavrinTheme::dark(), "dark"}, std::pair{TavrinTheme::light(), "light"}}) {
        for (const double width : {kWide, kNarrow}) {
            // Each test starts with a new fixture, and nothing has been played yet, so the card
            // opens on its empty page.
            auto card = make(width, theme);
            ASSERT_NE(card->emptyState(), nullptr);
            EXPECT_EQ(card->player(), nullptr);
            EXPECT_EQ(card->emptyState()->titleBlock()->text().toStdString(), loc("music.noTrack"));
            EXPECT_EQ(card->emptyState()->messageBlock()->text().toStdString(), loc("music.noTrackHint"));
            // The checks by index rely on the buttons being created in the order they are shown,
            // since findChildren returns the direct children of a parent in that order.
            const auto buttons = card->emptyState()->findChildren<TavrinSecondaryButton*>();
            ASSERT_EQ(buttons.size(), 2);
            EXPECT_EQ(buttons[0]->text().toStdString(), loc("music.openSpotify"));
            EXPECT_EQ(buttons[1]->text().toStdString(), loc("music.openAppleMusic"));
            save(*card, QStringLiteral("empty"), appearance);
        }
    }
    audio.openedApplications.clear();
    {
        auto card = make(kWide);
        const auto buttons = card->emptyState()->findChildren<TavrinSecondaryButton*>();
        clickCentre(*buttons[0]);
        clickCentre(*buttons[1]);
        EXPECT_EQ(audio.openedApplications,
                  (std::vector<std::string>{"com.spotify.client", "com.apple.Music"}));
    }

    // Only a player installed here is offered: a button that opens nothing
    // looks broken. With none, the page only says that nothing plays.
    using Installed = std::set<std::string>;
    // With one player installed, one title is expected and one opening; with none, both lists are
    // empty. Comparing the titles as well as the count catches a button offered for the wrong
    // player.
    for (const auto& [installed, titles] :
         {std::pair{Installed{"com.spotify.client"}, std::vector<std::string>{loc("music.openSpotify")}},
          std::pair{Installed{}, std::vector<std::string>{}}}) {
        // The installed set is filled before the card is made, so its first page is already built
        // from it.
        audio.installedApplications = installed;
        audio.openedApplications.clear();
        auto card = make(kWide);
        std::vector<std::string> shown;
        for (auto* button : card->emptyState()->findChildren<TavrinSecondaryButton*>()) {
            shown.push_back(button->text().toStdString());
            clickCentre(*button);
        }
        EXPECT_EQ(shown, titles);
        EXPECT_EQ(audio.openedApplications.size(), titles.size()) << "every button shown opens its player";
        save(*card, QString::fromLatin1(installed.empty() ? "empty-nothing-installed" : "empty-one-player"));
    }
    // Puts both players back for the card below, which goes on to test the swap between the pages.
    audio.installedApplications = {"com.spotify.client", "com.apple.Music"};
    auto card = make(kWide);

    audio.play(songWithCover());
    EXPECT_EQ(card->emptyState(), nullptr);
    ASSERT_NE(card->player(), nullptr);
    // In Qt a child added to a parent that is already shown stays hidden until it is shown itself,
    // so existing and being visible are checked separately.
    EXPECT_TRUE(card->player()->isVisible());
    audio.play(std::nullopt);
    ASSERT_NE(card->emptyState(), nullptr);
    EXPECT_TRUE(card->emptyState()->isVisible());
    EXPECT_EQ(card->player(), nullptr);
    flushDeletions();
}

TEST_F(ZodizMusicPlayerCardViewTests, WithoutArtworkTheAppIconOrTheSourceSymbolStandsIn) {
    for (const double width : {kWide, kNarrow}) {
        TrackInfo track = songWithCover();
        track.artwork = nullptr;
        track.appType = MusicAppType::spotify();
        // Clearing the icon matters in the second pass, because the first one leaves the green
        // icon in the shared fake and the symbol would then not appear.
        audio.appIcon = nullptr;
        audio.play(track);
        auto card = make(width);
        EXPECT_EQ(card->coverContent(), Cover::symbol);
        QImage picture = save(*card, QStringLiteral("without-artwork"));
        // A point 4 in from the corner lies well outside the centred content. The app icon, half
        // the cover's side, spans 29 to 87 in a 116 cover and 24 to 72 in a 96 one, so the ground
        // is what gets read.
        EXPECT_TRUE(colorsClose(colorAt(picture, card->coverFrame().topLeft() + QPoint(4, 4)),
                                toQColor(TavrinTheme::dark().card()), 12))
            << "the card ground behind the symbol";

        audio.appIcon = solidImage(30, 200, 90);
        // The new title makes this another song, which starts a cover change. Without the second
        // that follows, the picture could catch the old symbol and the new icon halfway.
        track.title = "Otra canción";
        audio.play(track);
        loop.advance(1); // a new song's cover slides in
        EXPECT_EQ(card->coverContent(), Cover::appIcon);
        picture = save(*card, QStringLiteral("app-icon"));
        EXPECT_TRUE(colorsClose(middleOf(picture, *card->cover(), *card), QColor(30, 200, 90)))
            << "the icon in the middle";
        EXPECT_TRUE(colorsClose(colorAt(picture, card->coverFrame().topLeft() + QPoint(4, 4)),
                                toQColor(TavrinTheme::dark().card()), 12))
            << "at half the cover's size, on the card ground";
        // The badge overhangs the cover's bottom-trailing corner by 5 points.
        const QRect badge(card->sourceBadge()->mapTo(card.get(), QPoint(0, 0)), card->sourceBadge()->size());
        const QRect cover = card->coverFrame();
        EXPECT_EQ(badge.size(), QSize(22, 22));
        EXPECT_EQ(badge.right() - cover.right(), 5);
        EXPECT_EQ(badge.bottom() - cover.bottom(), 5);
    }
}

// The same card goes from a five-button track to a three-button one, with the fakes kept across
// both widths. Counters and flags therefore carry over from the wide pass into the narrow one.
TEST_F(ZodizMusicPlayerCardViewTests, FiveButtonsForTheStreamingPlayerThreeForOthers) {
    for (const double width : {kWide, kNarrow}) {
        audio.play(spotifyTrack("Canción"));
        auto card = make(width);
        auto buttons = card->controls()->transportButtons();
        ASSERT_EQ(buttons.size(), 5U);
        for (std::size_t i = 1; i < buttons.size(); ++i) {
            EXPECT_LT(buttons[i - 1]->geometry().right(), buttons[i]->geometry().left())
                << "in a row, in order";
        }
        const double spacing = width >= kWide ? 18 : 12;
        // right() is the last pixel inside the button, so one more is taken off to get the gap. A
        // button ending at 99 with its neighbour starting at 118 leaves 118 - 99 - 1 = 18.
        EXPECT_EQ(buttons[2]->x() - buttons[1]->geometry().right() - 1, spacing);
        auto* shuffle = card->controls()->transportButton(Control::shuffle);
        EXPECT_EQ(shuffle->label().toStdString(), loc("music.shuffle"));
        EXPECT_FALSE(shuffle->isChecked());
        EXPECT_EQ(shuffle->face().ink, toQColor(TavrinTheme::dark().textTertiary()));
        // The click changes the service's flag and the button follows that flag. Checking the two
        // together shows that the button keeps no state of its own that could drift from the
        // player.
        clickCentre(*shuffle);
        EXPECT_TRUE(audio.isShuffled().get());
        EXPECT_TRUE(shuffle->isChecked()) << "read as selected while on";
        EXPECT_EQ(shuffle->face().ink, toQColor(TavrinTheme::dark().player.text));
        clickCentre(*shuffle);
        EXPECT_FALSE(audio.isShuffled().get());
        EXPECT_FALSE(shuffle->isChecked()) << "the click itself flips nothing";
        clickCentre(*card->controls()->transportButton(Control::repeat));
        EXPECT_TRUE(audio.isRepeating().get());
        save(*card, QStringLiteral("five-buttons"));

        // Taken as a base so that only the click below is counted, whatever playback has added to
        // the counter before.
        const int before = audio.playPauseToggles;
        clickCentre(*card->controls()->transportButton(Control::previous));
        clickCentre(*card->controls()->transportButton(Control::next));
        clickCentre(*card->controls()->transportButton(Control::playPause));
        // These totals run over both widths: 1 after the wide pass, 2 after the narrow one.
        // Swapping the order of the widths would break the expectation.
        EXPECT_EQ(audio.previousTracks, width >= kWide ? 1 : 2);
        EXPECT_EQ(audio.nextTracks, width >= kWide ? 1 : 2);
        EXPECT_EQ(audio.playPauseToggles, before + 1);
        // Repeat is still on from the click above and would leak into the next pass. Shuffle needs
        // no reset, as its second click turned it off.
        audio.isRepeating().set(false);

        audio.play(sampleTrack("Otra"));
        // The row is rebuilt for the new track, so the list must be fetched again. The earlier
        // shuffle pointer belongs to a button that is no longer offered and must not be used from
        // here on.
        buttons = card->controls()->transportButtons();
        EXPECT_EQ(buttons.size(), 3U);
        EXPECT_EQ(card->controls()->transportButton(Control::shuffle), nullptr);
        save(*card, QStringLiteral("three-buttons"));
    }
    flushDeletions();
}

TEST_F(ZodizMusicPlayerCardViewTests, WideShowsTheCompactVolumeAndNeverTheInlineRow) {
    audio.play(songWithCover());
    auto card = make(kWide);
    auto* controls = card->controls();
    EXPECT_EQ(controls->volumeToggle(), nullptr);
    ASSERT_NE(controls->volumeBar(), nullptr);
    EXPECT_EQ(controls->compactVolumeRect().width(), 110);
    // Compared with width() - 1 because right() names the last pixel inside the rectangle.
    EXPECT_EQ(controls->compactVolumeRect().right(), controls->width() - 1) << "at the trailing end";
    // Both ways of asking for the inline row are switched on together, the HUD's flag and the
    // card's own setting. A wide card must refuse both and keep its timeline, as its volume bar is
    // already in view.
    hud.showTemporarySlider(true);
    card->setShowVolumeSliderInline(true);
    EXPECT_EQ(card->inlineVolume(), nullptr);
    EXPECT_NE(card->scrubber(), nullptr);

    // 0.4 falls in the middle band of the speaker symbols, from 0.33 up to 0.66, and differs from
    // the starting level. The second click must therefore bring back the level from before the
    // mute, not some default.
    hud.setSystemVolume(0.4F);
    EXPECT_EQ(controls->muteButton()->face().symbol, QStringLiteral("speaker.wave.2.fill"));
    clickCentre(*controls->muteButton());
    EXPECT_EQ(hud.currentVolume().get(), 0);
    EXPECT_EQ(controls->muteButton()->face().symbol, QStringLiteral("speaker.slash.fill"));
    clickCentre(*controls->muteButton());
    EXPECT_EQ(hud.currentVolume().get(), 0.4F);
    EXPECT_EQ(controls->muteButton()->toolTip().toStdString(), loc("music.volume"));
}

// The timeline and the inline volume row share one slot. The count of visible timelines has to
// move with every swap, since the audio service would otherwise believe a hidden timeline is still
// on screen.
TEST_F(ZodizMusicPlayerCardViewTests, NarrowToggleSwapsTheTimelineForTheInlineRow) {
    audio.play(songWithCover());
    auto card = make(kNarrow);
    EXPECT_EQ(audio.visibleTimelines, 1);
    auto* toggle = card->controls()->volumeToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->label().toStdString(), loc("music.volume"));
    EXPECT_FALSE(toggle->isActive());

    clickCentre(*toggle);
    ASSERT_NE(card->inlineVolume(), nullptr);
    EXPECT_EQ(card->scrubber(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 0) << "the timeline left, so it no longer counts";
    EXPECT_TRUE(toggle->isActive());
    EXPECT_TRUE(card->isSlotFading()) << "the row fades in";
    // One second is well past the fade, so the checks below see the row at rest and the saved
    // picture shows it fully opaque.
    loop.advance(1);
    EXPECT_FALSE(card->isSlotFading());
    EXPECT_EQ(card->inlineVolume()->graphicsEffect(), nullptr) << "at rest it draws itself";
    auto* level = card->inlineVolume()->findChild<QLabel*>(QStringLiteral("musicInlineLevel"));
    ASSERT_NE(level, nullptr);
    // No volume has been set in this test, so the 50 comes from the HUD's starting level. Only the
    // beginning is compared, which leaves the rest of the label open.
    EXPECT_TRUE(level->text().startsWith(QStringLiteral("50")));
    save(*card, QStringLiteral("inline-volume"));

    auto* close = card->inlineVolume()->findChild<MusicGlyphButton*>(QStringLiteral("musicInlineClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->label().toStdString(), loc("common.close"));
    clickCentre(*close);
    EXPECT_EQ(card->inlineVolume(), nullptr);
    ASSERT_NE(card->scrubber(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 1);
    EXPECT_FALSE(toggle->isActive());

    // The HUD's brief slider shows the row too, and outlasts the close button.
    hud.showTemporarySlider(true);
    ASSERT_NE(card->inlineVolume(), nullptr);
    // The toggle and the close button are both used while the HUD's flag is up, and the flag alone
    // must keep the row there. When it drops the row goes at once, which proves that the card's
    // own open state ended up closed.
    clickCentre(*toggle);
    // Looked up again because the row from before was removed, and the earlier close pointer went
    // with it.
    clickCentre(*card->inlineVolume()->findChild<MusicGlyphButton*>(QStringLiteral("musicInlineClose")));
    EXPECT_NE(card->inlineVolume(), nullptr) << "stays until the HUD's flag drops";
    hud.showTemporarySlider(false);
    EXPECT_EQ(card->inlineVolume(), nullptr);
    EXPECT_EQ(audio.visibleTimelines, 1);
    flushDeletions();
}

TEST_F(ZodizMusicPlayerCardViewTests, TheVolumeBarSetsTheLevelAndHoldsTheNotchOpen) {
    audio.play(songWithCover());
    auto card = make(kWide);
    auto* bar = card->controls()->volumeBar();
    ASSERT_EQ(bar->width(), 84);
    // 21 of 84 is exactly 0.25, a value float holds without rounding, so the writes can be
    // compared for equality. One entry also means that the press sets the level and the release
    // adds nothing.
    clickAt(*bar, {21, 7});
    EXPECT_EQ(hud.volumeWrites, std::vector<float>{0.25F}) << "a click without movement sets the level";
    EXPECT_TRUE(hover.isDraggingSlider().get());
    // 0.29 s and then 0.02 s more put the checks on either side of the 0.3 s hold, so a hold that
    // is too short fails as surely as one that is too long.
    loop.advance(0.29);
    EXPECT_TRUE(hover.isDraggingSlider().get());
    loop.advance(0.02);
    EXPECT_FALSE(hover.isDraggingSlider().get()) << "0.3 s after the release";

    // The press already sets a level. The pointer then leaves the bar on both sides, where the
    // level must stop at 1 and 0. Together with the first click this makes four writes: click,
    // press and two moves.
    press(*bar, {40, 7});
    dragTo(*bar, {200, 7});
    EXPECT_EQ(hud.volumeWrites.back(), 1.0F);
    dragTo(*bar, {-50, 7});
    EXPECT_EQ(hud.volumeWrites.back(), 0.0F);
    EXPECT_EQ(card->controls()->muteButton()->face().symbol, QStringLiteral("speaker.slash.fill"));
    release(*bar, {-50, 7});
    EXPECT_EQ(hud.volumeWrites.size(), 4U) << "the release sets nothing again";
    // Read as one element: its name and the level as its value, the bar inside unseen.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), loc("music.volume"));
    // The drag above ended at the left, so the level read out has to begin with 0.
    EXPECT_EQ(accessible->text(QAccessible::Value), bar->accessibleValue());
    EXPECT_TRUE(accessible->text(QAccessible::Value).startsWith(QStringLiteral("0")));
    EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(accessible->childCount(), 0);

    // A bar that has no width yet has no level to set: muting would be wrong.
    hud.setSystemVolume(0.6F);
    // Emptied after the new level is set, so anything found in the list later can only come from
    // the click on the bar without a width.
    hud.volumeWrites.clear();
    bar->resize(0, bar->height());
    clickAt(*bar, {0, 7});
    EXPECT_TRUE(hud.volumeWrites.empty());
    EXPECT_EQ(hud.currentVolume().get(), 0.6F);
}

// The end of the hold is still pending when the card is destroyed. It must not depend on the card
// or its slider staying alive, or the flag would remain set for good.
TEST_F(ZodizMusicPlayerCardViewTests, TheDragHoldEndsEvenWhenTheCardGoesFirst) {
    audio.play(songWithCover());
    // The track ends right after a seek: the card goes with the release.
    auto card = make(kWide);
    auto* scrubber = card->scrubber();
    press(*scrubber, {10, 6});
    EXPECT_TRUE(hover.isDraggingSlider().get());
    // Half the scrubber's width stands for half of 240 s, hence the single seek to 120. The press
    // at 10 records no seek: unlike the volume bar, the scrubber acts on release only.
    release(*scrubber, {scrubber->width() / 2.0, 6});
    EXPECT_EQ(audio.seeks, std::vector<double>{120});
    card.reset();
    loop.advance(0.3);
    EXPECT_FALSE(hover.isDraggingSlider().get()) << "else the notch would never close";

    // The same is tried with the volume bar, the other slider that sets the drag flag on a wide
    // card.
    card = make(kWide);
    auto* bar = card->controls()->volumeBar();
    clickAt(*bar, {42, 7});
    EXPECT_TRUE(hover.isDraggingSlider().get());
    card.reset();
    loop.advance(0.3);
    EXPECT_FALSE(hover.isDraggingSlider().get());
}

// A drag the user is still holding when its slider is taken away never
// ends with a release: the notch must still be let go of.
TEST_F(ZodizMusicPlayerCardViewTests, ASliderTakenAwayMidDragStillLetsTheNotchClose) {
    // One way of losing a slider in mid-drag. The slider is found by a function because the widget
    // does not exist until the case's card is built. volumeRowFirst raises the HUD's flag before
    // that, so the card opens with the inline row already in place.
    struct Case {
        const char* name;
        double width;
        bool volumeRowFirst;
        std::function<QWidget*(ZodizMusicPlayerCardView&)> slider;
        std::function<void()> takeAway;
    };
    const auto scrubber = [](ZodizMusicPlayerCardView& card) -> QWidget* { return card.scrubber(); };
    const auto inlineBar = [](ZodizMusicPlayerCardView& card) -> QWidget* {
        // Gives null when the row is missing, so the assertion in the loop reports the case and
        // nothing is dereferenced.
        return card.inlineVolume() != nullptr ? card.inlineVolume()->findChild<ZodizMusicVolumeBar*>()
                                              : nullptr;
    };
    // The two HUD cases need the narrow width, since a wide card never swaps its timeline for the
    // volume row. The others remove the whole player, once under the scrubber and once under the
    // volume bar.
    const std::vector<Case> cases{
        {"the player quits", kWide, false, scrubber, [this] { audio.play(std::nullopt); }},
        {"the HUD's slider takes the timeline's place", kNarrow, false, scrubber,
         [this] { hud.showTemporarySlider(true); }},
        {"the HUD's slider drops", kNarrow, true, inlineBar, [this] { hud.showTemporarySlider(false); }},
        {"the player quits under the volume bar", kWide, false,
         [](ZodizMusicPlayerCardView& card) -> QWidget* { return card.controls()->volumeBar(); },
         [this] { audio.play(std::nullopt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.play(songWithCover());
        hud.showTemporarySlider(c.volumeRowFirst);
        auto card = make(c.width);
        QWidget* slider = c.slider(*card);
        ASSERT_NE(slider, nullptr);
        const std::size_t seeks = audio.seeks.size();
        press(*slider, {10, 6});
        EXPECT_TRUE(hover.isDraggingSlider().get());
        c.takeAway();
        // Destroys the removed slider before time moves on, so the hold has to end without it. The
        // slider pointer may dangle from here and must not be touched.
        flushDeletions();
        loop.advance(0.29);
        EXPECT_TRUE(hover.isDraggingSlider().get()) << "held a moment longer, as after a release";
        loop.advance(0.02);
        EXPECT_FALSE(hover.isDraggingSlider().get()) << "else the notch would never close";
        EXPECT_EQ(audio.seeks.size(), seeks) << "a drag cut short seeks nowhere";
        // Lowers the flag so the next case starts from its own setting. The track is put back at
        // the top of the loop.
        hud.showTemporarySlider(false);
    }
}

TEST_F(ZodizMusicPlayerCardViewTests, TheCoverOpensTheSourceAndShowsItsNameAsWritten) {
    TrackInfo track = songWithCover();
    // Qt shows tooltips that look like rich text as markup. This name would then turn into bold
    // text with an image, so the tooltip has to carry it in a form that reads back exactly as
    // written.
    track.applicationName = "<img src=\"/tmp/x.png\"><b>Reproductor</b>";
    audio.play(track);
    auto card = make(kWide);
    const std::string label = loc("music.openApp", *track.applicationName);
    EXPECT_EQ(toolTipAsShown(card->cover()->toolTip()).toStdString(), label) << "not markup";
    EXPECT_EQ(card->cover()->accessibleName().toStdString(), label);
    clickCentre(*card->cover());
    EXPECT_EQ(audio.sourceActivations, 1);

    // The cover zooms in a little under the pointer, unless motion is reduced.
    EXPECT_EQ(card->coverZoom(), 1.0);
    // Hover events are sent by hand, as bare events that carry a type and no position. The zoom
    // must depend on entering and leaving alone.
    QEvent enter(QEvent::HoverEnter);
    QApplication::sendEvent(card->cover(), &enter);
    EXPECT_TRUE(card->isHoveringArtwork());
    loop.advance(0.5);
    EXPECT_NEAR(card->coverZoom(), 1.03, 1e-6);
    {
        // Holds only until the closing brace. The zoom reads 1.0 at once, with the pointer still
        // over the cover and no time passed, so the setting has to be looked up whenever the zoom
        // is asked for.
        const Installation reduced = ViewTiming::installReducesMotion([] { return true; });
        EXPECT_EQ(card->coverZoom(), 1.0);
    }
    QEvent leave(QEvent::HoverLeave);
    QApplication::sendEvent(card->cover(), &leave);
    loop.advance(0.5);
    EXPECT_EQ(card->coverZoom(), 1.0);
}

// A cover change is tied to the song's identity, its title and artist, and not to the picture. The
// cases run from no change, through a full slide, to the reduced form.
TEST_F(ZodizMusicPlayerCardViewTests, ANewSongsCoverSlidesInWhileTheOldOneFades) {
    audio.play(songWithCover());
    auto card = make(kWide);
    EXPECT_EQ(card->coverChange(), std::nullopt) << "the first cover is simply there";

    TrackInfo sameSong = songWithCover();
    sameSong.album = "Otro disco";
    audio.play(sameSong);
    EXPECT_EQ(card->coverChange(), std::nullopt) << "a new album alone keeps the cover's identity";

    TrackInfo next = songWithCover();
    next.title = "Otra canción";
    next.artwork = solidImage(30, 200, 90);
    audio.play(next);
    auto change = card->coverChange();
    ASSERT_TRUE(change.has_value());
    // 116 is the side of the wide cover, so the new one starts exactly one cover to the right, and
    // still transparent.
    EXPECT_NEAR(change->incomingOffset, 116, 0.5) << "from just past the trailing edge";
    EXPECT_NEAR(change->incomingOpacity, 0, 0.01);
    QImage picture = save(*card, QStringLiteral("cover-changing"));
    EXPECT_TRUE(colorsClose(middleOf(picture, *card->cover(), *card), QColor(200, 40, 60)))
        << "the old cover, still whole, before it starts to fade";
    // The bounds at 0.08 s are loose on purpose: they show that the slide is under way without
    // fixing its curve.
    loop.advance(0.08);
    change = card->coverChange();
    ASSERT_TRUE(change.has_value());
    EXPECT_GT(change->incomingOffset, 1);
    EXPECT_LT(change->incomingOffset, 115);
    EXPECT_GT(change->incomingOpacity, 0.05);
    EXPECT_TRUE(card->isAnimating());
    loop.advance(1.5);
    EXPECT_EQ(card->coverChange(), std::nullopt);
    EXPECT_FALSE(card->isAnimating()) << "no clock ticks at rest";
    picture = save(*card, QStringLiteral("cover-changed"));
    EXPECT_TRUE(colorsClose(middleOf(picture, *card->cover(), *card), QColor(30, 200, 90)));

    // With reduced motion the new cover only fades in, in place.
    const Installation reduced = ViewTiming::installReducesMotion([] { return true; });
    next.title = "Una tercera";
    audio.play(next);
    change = card->coverChange();
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->incomingOffset, 0);
    loop.advance(0.08);
    ASSERT_TRUE(card->coverChange().has_value());
    EXPECT_EQ(card->coverChange()->incomingOffset, 0);
    EXPECT_GT(card->coverChange()->incomingOpacity, 0);
    // 0.18 s have passed in total by now. The change was still running at 0.08 s, so the reduced
    // ease must end somewhere between the two.
    loop.advance(0.1);
    EXPECT_EQ(card->coverChange(), std::nullopt) << "the short ease";
    EXPECT_FALSE(card->isAnimating());
}

// Reduced motion still fades, because nothing moves; it just takes less time. That is why both
// passes expect an opacity effect and differ only in how long they wait.
TEST_F(ZodizMusicPlayerCardViewTests, ThePlayerAndTheEmptyStateFadeInInEachOthersPlace) {
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        const Installation motion = ViewTiming::installReducesMotion([reduce] { return reduce; });
        // Comes before the card is made, so the empty page is its first content and appears
        // without a fade.
        audio.play(std::nullopt);
        auto card = make(kWide);
        EXPECT_FALSE(card->isAnimating()) << "the first content is simply there";

        audio.play(songWithCover());
        ASSERT_NE(card->player(), nullptr);
        // The fade works through an opacity effect on the new page. Qt deletes the effect when it
        // is taken off the widget, so this pointer must not be read after the fade has ended.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(card->player()->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(effect->opacity(), 0, 0.01);
        loop.advance(0.07);
        EXPECT_GT(effect->opacity(), 0.05);
        EXPECT_LT(effect->opacity(), 0.99);
        loop.advance(reduce ? 0.1 : 1);
        EXPECT_EQ(card->player()->graphicsEffect(), nullptr) << "at rest it draws itself";

        audio.play(std::nullopt);
        ASSERT_NE(card->emptyState(), nullptr);
        EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(card->emptyState()->graphicsEffect()), nullptr);
        loop.advance(reduce ? 0.2 : 1);
        EXPECT_EQ(card->emptyState()->graphicsEffect(), nullptr);
        EXPECT_FALSE(card->isAnimating());
        flushDeletions();
    }
}

// Each timeline that appears must be matched by one that leaves, whether through a swap, hiding or
// destruction. A missed leave keeps the count above zero, and a double one takes it below.
TEST_F(ZodizMusicPlayerCardViewTests, TimelinesAreCountedInPairs) {
    audio.play(songWithCover());
    auto card = make(kWide);
    EXPECT_EQ(audio.visibleTimelines, 1);
    audio.play(std::nullopt);
    EXPECT_EQ(audio.visibleTimelines, 0) << "the empty state has no timeline";
    audio.play(songWithCover());
    EXPECT_EQ(audio.visibleTimelines, 1);
    card->hide();
    EXPECT_EQ(audio.visibleTimelines, 0) << "the notch closed";
    card->show();
    EXPECT_EQ(audio.visibleTimelines, 1);
    card.reset();
    EXPECT_EQ(audio.visibleTimelines, 0) << "a page switch destroys the card while shown";
    // Leftover children are really destroyed here. One that had already been counted out must not
    // be counted again, which would show as -1.
    flushDeletions();
    EXPECT_EQ(audio.visibleTimelines, 0);
}

} // namespace
