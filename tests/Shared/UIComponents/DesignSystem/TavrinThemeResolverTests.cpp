/*
 * Checks how settings, desktop switches and the playing cover turn into two themes, one for the
 * windows and one for the notch. The first tests call the resolver's static functions, which take
 * all their inputs as arguments. The fixture tests then run a live resolver, where a change posts
 * work to a manual loop and takes effect once that loop runs. Themes are published when they
 * differ from the last one, and the notch theme leaves the window theme's accent only while a
 * colourful cover is followed.
 */
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Support/InMemorySettings.h"

#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Platform/Testing/FakeSystemAppearance.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/TavrinSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using SettingsStore = tavrin::testing::InMemorySettings;

const ArtworkColors kRedCover{TavrinRGB::fromHex(0xC03020, 1), TavrinRGB::fromHex(0x2040A0, 1)};

// Resolves without a cover. The desktop flags default to off, so a test names just the ones it
// depends on.
TavrinTheme resolved(const TavrinSettings& settings, bool systemIsDark = false,
                     bool reduceTransparency = false, bool increaseContrast = false) {
    return TavrinThemeResolver::resolve(settings, systemIsDark, reduceTransparency, increaseContrast,
                                        std::nullopt);
}

TEST(TavrinThemeResolver, AppearanceFromTheSettingText) {
    struct Case {
        const char* text;
        bool systemIsDark, reduceTransparency;
        TavrinAppearance expected;
    };
    // The text is matched exactly, so "Light" is unknown and falls back to dark. The first row
    // turns both switches on to show that a plain "light" ignores them. Reduced transparency
    // matters to liquid, which becomes dark, and the desktop's dark preference matters to
    // "system".
    const Case cases[] = {
        {"light", true, true, TavrinAppearance::light},    {"liquid", false, false, TavrinAppearance::liquid},
        {"liquid", false, true, TavrinAppearance::dark},   {"system", true, false, TavrinAppearance::dark},
        {"system", false, false, TavrinAppearance::light}, {"dark", false, false, TavrinAppearance::dark},
        {"", false, false, TavrinAppearance::dark},        {"Light", false, false, TavrinAppearance::dark},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TavrinThemeResolver::appearance(c.text, c.systemIsDark, c.reduceTransparency), c.expected)
            << c.text << " dark=" << c.systemIsDark << " reduce=" << c.reduceTransparency;
    }
}

TEST(TavrinThemeResolver, AccentTextFallsBackToTheDefault) {
    TavrinSettings settings;
    // The setting follows the strict six-digit form with blanks trimmed. The three- and
    // eight-digit forms below fall back to the default accent instead.
    for (const char* text : {" #e8833a ", "E8833A"}) {
        settings.accentColorHex = text;
        EXPECT_EQ(resolved(settings).accentVivid, TavrinRGB::fromHex(0xE8833A, 1)) << text;
    }
    for (const char* text : {"#E8833A80", "#FFF", "#E8833G", ""}) {
        settings.accentColorHex = text;
        EXPECT_EQ(resolved(settings).accentVivid, TavrinTokens::mandarina) << text;
    }
    settings.accentColorHex = "#007AFF";
    const auto cobalt = resolved(settings);
    // accentVivid is the colour as chosen, not the tuned fill: this blue would come out as
    // 0x2580E4 in the dark brand table. The end colour is taken from the tuned table.
    EXPECT_EQ(cobalt.accentVivid, TavrinRGB::fromHex(0x007AFF, 1));
    EXPECT_EQ(cobalt.accentVividEnd, cobalt.brandColors.accentEnd);
}

TEST(TavrinThemeResolver, OptionsAreReadLeniently) {
    TavrinSettings settings;
    // Each value here is out of range or in an unexpected form, or is a plain switch that must
    // pass through. Intensity 1.7 is cut to 1.0, and "Plain" with a capital is unknown, so the
    // gradient style is used.
    settings.neonBorderEnabled = true;
    settings.neonIntensity = 1.7;
    settings.zodizTextSize = "large";
    settings.progressStyle = "Plain";
    settings.artworkTintEnabled = false;
    settings.dimDuringFocus = false;
    auto theme = resolved(settings);
    EXPECT_EQ(theme.neon, (TavrinNeonOptions{true, 1.0}));
    EXPECT_EQ(theme.zodizTextScale, 1.1);
    EXPECT_EQ(theme.progressStyle, TavrinProgressStyle::gradient);
    EXPECT_FALSE(theme.isTintEnabled);
    EXPECT_FALSE(theme.dimsDuringFocus);

    settings.neonIntensity = -0.2;
    settings.zodizTextSize = "compact";
    settings.progressStyle = "plain";
    theme = resolved(settings);
    EXPECT_EQ(theme.neon.intensity, 0);
    EXPECT_EQ(theme.zodizTextScale, 0.9);
    EXPECT_EQ(theme.progressStyle, TavrinProgressStyle::plain);
    settings.zodizTextSize = "huge";
    // An unknown size gives the normal scale of 1.0.
    EXPECT_EQ(resolved(settings).zodizTextScale, 1.0);

    const auto contrast = resolved(settings, false, false, true);
    // Increased contrast replaces the neon options as a whole. The border is still enabled in the
    // settings and the intensity is -0.2 there, yet the theme reports it disabled with the fixed
    // intensity 0.45.
    EXPECT_EQ(contrast.neon, (TavrinNeonOptions{false, 0.45}));
    EXPECT_TRUE(contrast.increaseContrast);

    // Unknown player mode text paints from the artwork.
    settings.playerColorMode = "Artwork";
    const auto player = TavrinThemeResolver::resolve(settings, false, false, false, kRedCover).player;
    EXPECT_EQ(player, RoleColors::player(kRedCover, PlayerColorMode::artwork, TavrinAppearance::dark,
                                         TavrinTokens::mandarina));
}

TEST(TavrinThemeResolver, TheNotchFollowsOnlyAColourfulCover) {
    const auto& base = TavrinTheme::dark();
    // Three conditions must all hold before the accent changes: following is on, a cover is
    // present, and its primary colour is saturated enough. Each of these three checks breaks one
    // of them. The grey cover has a colourful secondary, which shows that the secondary is not
    // considered.
    EXPECT_EQ(TavrinThemeResolver::zodizTheme(base, kRedCover, false), base);
    EXPECT_EQ(TavrinThemeResolver::zodizTheme(base, std::nullopt, true), base);
    const ArtworkColors grey{TavrinRGB::fromHex(0x808080, 1), TavrinRGB::fromHex(0x2040A0, 1)};
    EXPECT_EQ(TavrinThemeResolver::zodizTheme(base, grey, true), base);

    const auto following = TavrinThemeResolver::zodizTheme(base, kRedCover, true);
    EXPECT_EQ(following, base.withAccent(kRedCover.primary, kRedCover.secondary));
    EXPECT_EQ(following.accentVividEnd, kRedCover.secondary);
    // Only the accent side changes; the player roles of the base theme are left alone.
    EXPECT_EQ(following.player, base.player);

    // The limit sits between these two.
    const ArtworkColors above{TavrinRGB::fromHSL(0.5, 0.151, 0.5, 1), kRedCover.secondary};
    const ArtworkColors below{TavrinRGB::fromHSL(0.5, 0.149, 0.5, 1), kRedCover.secondary};
    EXPECT_NE(TavrinThemeResolver::zodizTheme(base, above, true), base);
    EXPECT_EQ(TavrinThemeResolver::zodizTheme(base, below, true), base);
}

// A resolver over a plain settings store, a fake desktop and a manual loop,
// recording every published theme.
class ResolverTest : public ::testing::Test {
protected:
    // The loop is run once at the end, so work posted during construction is finished before a
    // test starts. Whatever the vectors hold after that was caused by the test itself.
    ResolverTest() : resolver(store, desktop, loop) {
        themes = resolver.themePublisher().subscribeChanges(
            [this](const TavrinTheme& t) { published.push_back(t); });
        notch = resolver.zodizThemePublisher().subscribeChanges(
            [this](const TavrinTheme& t) { publishedZodiz.push_back(t); });
        loop.runPending();
    }

    // Edits a copy and hands it back whole, so several edits arrive as one change. The loop runs
    // before returning, and callers can check the themes at once.
    void updateSettings(const std::function<void(TavrinSettings&)>& edit) {
        TavrinSettings next = store.settings();
        edit(next);
        store.updateSettings(next);
        loop.runPending();
    }

    // The order of these members matters. The resolver refers to the store, desktop and loop, so
    // they are declared before it and destroyed after it. The subscriptions follow the vectors, so
    // they end before the vectors their handlers write to are gone.
    SettingsStore store;
    platform::testing::FakeSystemAppearance desktop;
    platform::testing::ManualRunLoop loop;
    TavrinThemeResolver resolver;
    std::vector<TavrinTheme> published;
    std::vector<TavrinTheme> publishedZodiz;
    platform::Subscription themes;
    platform::Subscription notch;
    platform::Published<std::optional<ArtworkColors>> artwork;
    platform::Published<bool> hasTrack;
};

TEST_F(ResolverTest, PublishesOnlyThemesThatChanged) {
    // The first theme is ready without any publication; subscribers hear about later changes.
    EXPECT_EQ(resolver.theme(), resolved(store.settings()));
    EXPECT_EQ(resolver.theme().accentVivid, TavrinRGB::fromHex(0x007AFF, 1));
    EXPECT_TRUE(published.empty());

    // The shortcut switch is not part of a theme. The settings change reaches the resolver, but
    // the new theme equals the old one and nothing is published.
    updateSettings([](TavrinSettings& s) { s.enableGlobalShortcut = !s.enableGlobalShortcut; });
    EXPECT_TRUE(published.empty());
    EXPECT_TRUE(publishedZodiz.empty());

    updateSettings([](TavrinSettings& s) { s.zodizTheme = "system"; });
    // The size is asserted because back() on an empty vector is undefined.
    ASSERT_EQ(published.size(), 1U);
    EXPECT_EQ(published.back().appearance, TavrinAppearance::light);
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());

    // The desktop's switches are followed one turn after they flip.
    desktop.setPrefersDark(true);
    // The count is still 1 because the flip has only posted a refresh; the theme changes when the
    // loop runs.
    EXPECT_EQ(published.size(), 1U);
    loop.runPending();
    ASSERT_EQ(published.size(), 2U);
    EXPECT_EQ(resolver.theme().appearance, TavrinAppearance::dark);
    desktop.setIncreaseContrast(true);
    loop.runPending();
    EXPECT_TRUE(resolver.theme().increaseContrast);
    EXPECT_TRUE(resolver.zodizTheme().increaseContrast);

    // Liquid is drawn dark while the desktop shows no translucency, and the
    // themes say why, so that the settings can tell the user.
    updateSettings([](TavrinSettings& s) { s.zodizTheme = "liquid"; });
    EXPECT_EQ(resolver.theme().appearance, TavrinAppearance::liquid);
    EXPECT_FALSE(resolver.theme().reduceTransparency);
    desktop.setReduceTransparency(true);
    loop.runPending();
    EXPECT_EQ(resolver.theme().appearance, TavrinAppearance::dark);
    EXPECT_TRUE(resolver.theme().reduceTransparency);
    EXPECT_TRUE(resolver.zodizTheme().reduceTransparency);
}

TEST_F(ResolverTest, TheNotchThemeFollowsTheCoverWhileATrackPlays) {
    // With no cover and no playing track the notch theme stays equal to the window theme, so
    // nothing is published.
    resolver.observeMusic(artwork, hasTrack);
    loop.runPending();
    EXPECT_TRUE(publishedZodiz.empty());

    artwork.set(kRedCover);
    hasTrack.set(true);
    loop.runPending();
    // The exact number of publications is left open, since cover and track are set separately.
    // Only the final theme matters.
    ASSERT_FALSE(publishedZodiz.empty());
    EXPECT_EQ(resolver.zodizTheme().accentVivid, kRedCover.primary);
    EXPECT_EQ(resolver.theme().accentVivid, TavrinRGB::fromHex(0x007AFF, 1));
    // The window theme's player takes the artwork colours too.
    EXPECT_EQ(resolver.theme().player,
              RoleColors::player(kRedCover, PlayerColorMode::artwork, TavrinAppearance::dark,
                                 TavrinRGB::fromHex(0x007AFF, 1)));

    // Switching the music module off changes only the notch theme.
    const auto windowThemes = published.size();
    // The window theme's count must not move, because its player keeps the cover's colours even
    // with the module off.
    updateSettings([](TavrinSettings& s) { s.enableMusicModule = false; });
    EXPECT_EQ(published.size(), windowThemes);
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());

    updateSettings([](TavrinSettings& s) {
        s.enableMusicModule = true;
        // The two themes read this unknown text differently. The player roles fall back to artwork
        // mode, but the notch follows the cover only for the exact text "artwork", so its accent
        // stays the chosen one.
        s.playerColorMode = "Artwork";
    });
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());

    updateSettings([](TavrinSettings& s) { s.playerColorMode = "artwork"; });
    EXPECT_EQ(resolver.zodizTheme().accentVivid, kRedCover.primary);
    hasTrack.set(false);
    loop.runPending();
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());
}

TEST_F(ResolverTest, RepeatedTrackPresenceIsDroppedButRepeatedArtworkIsNot) {
    int refreshes = 0;
    // These subjects deliver only what is sent, so the test decides when each source speaks for
    // the first time.
    platform::Subject<std::optional<ArtworkColors>> covers;
    platform::Subject<bool> tracks;
    resolver.observeMusic([&covers](auto handler) { return covers.subscribe(std::move(handler)); },
                          [&tracks](auto handler) { return tracks.subscribe(std::move(handler)); });
    // The signal comes before a change of the notch theme, so the counter shows real changes and
    // not handled posts.
    auto watch = resolver.zodizThemePublisher().subscribeWillChange(
        [&refreshes](const platform::Signal&) { ++refreshes; });

    // Nothing reaches the themes before both sources spoke.
    tracks.send(true);
    tracks.send(true);
    loop.runPending();
    EXPECT_EQ(loop.pendingPostCount(), 0U);
    EXPECT_EQ(refreshes, 0);

    covers.send(kRedCover);
    // The first cover completes the pair with the track value sent earlier, and one post is made
    // for it.
    EXPECT_EQ(loop.pendingPostCount(), 1U);
    tracks.send(true); // dropped
    EXPECT_EQ(loop.pendingPostCount(), 1U);
    covers.send(kRedCover); // kept, although equal
    tracks.send(false);
    // The three posts are cover with track, the same cover again, and cover without track.
    EXPECT_EQ(loop.pendingPostCount(), 3U);
    loop.runPending();
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());
    // Each post acts on the pair it was made for. The first turns the notch to the cover, the
    // second changes nothing, and the third turns it back. If all three read the latest pair, the
    // track would already be gone and the count would be 0.
    EXPECT_EQ(refreshes, 2); // followed the cover, then stopped following it
}

TEST_F(ResolverTest, ReplacedOrDestroyedSourcesLeaveNoTrace) {
    platform::Subject<std::optional<ArtworkColors>> covers;
    platform::Subject<bool> tracks;
    resolver.observeMusic([&covers](auto handler) { return covers.subscribe(std::move(handler)); },
                          [&tracks](auto handler) { return tracks.subscribe(std::move(handler)); });
    covers.send(kRedCover);
    tracks.send(true);
    // A new pair of sources replaces the old before its pair was handled.
    resolver.observeMusic(artwork, hasTrack);
    // The old subscriptions must end within the call, without waiting for the loop.
    EXPECT_EQ(covers.subscriberCount(), 0U);
    EXPECT_EQ(tracks.subscriberCount(), 0U);
    loop.runPending();
    // The red cover with a playing track was already posted when its sources were replaced.
    // Running the loop must drop that pair, or the notch would take colours from a source that is
    // no longer observed.
    EXPECT_EQ(resolver.zodizTheme(), resolver.theme());

    {
        SettingsStore otherStore;
        platform::testing::FakeSystemAppearance otherDesktop;
        // The resolver is held by pointer so that it can be destroyed while its store and desktop
        // still exist to report their subscriber counts. It uses the fixture's loop, which
        // outlives the block and still holds the posted refresh.
        auto doomed = std::make_unique<TavrinThemeResolver>(otherStore, otherDesktop, loop);
        // The flip comes right before the reset, so a refresh is waiting when the resolver is
        // destroyed.
        otherDesktop.setPrefersDark(true);
        doomed.reset();
        EXPECT_EQ(otherDesktop.subscriberCount(), 0U);
        EXPECT_EQ(otherStore.settingsPublisher().subscriberCount(), 0U);
    }
    loop.runPending(); // the posted refresh finds the resolver gone
}

} // namespace
