/*
 * Drives the appearance section of the settings pane through its widgets and checks what it shows,
 * what it stores and whether it fits its column. The fixture sets it over an in-memory record that
 * counts updateSettings(), with fake screens, a fake clock and a hand-run loop behind the screen
 * model. make() replaces the section for a scope and lays it out. Clicks then travel through the
 * controls into the record, while edit() changes the record from outside and the section has to
 * follow. Theme, language and screen are switched on the fixture, and render() lays out again
 * before it saves a picture.
 */
#include "Features/Settings/Views/Sections/AppearanceSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/DisplayManager.h"
#include "Features/Settings/Views/Sections/AppearanceProgressOption.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Testing/FakeScreens.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinFootnote.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ThemePreviewTile.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Card = AppearanceSettingsSection::Card;
using Scope = AppearanceSettingsSection::Scope;
using namespace tavrin::testing;

// The settings pane's column in the narrowest hub window (800 wide, less
// the sidebar and the pane's padding).
constexpr int kColumnWidth = 800 - 224 - 2 * 28;

// The store of the hub, counting its updates; a screen with or without a
// camera housing behind the real screen model.
class CountingSettings final : public SettingsManagerProtocol {
public:
    // Refers to the live record, so a read after a click or an edit sees the new values.
    const TavrinSettings& settings() const override { return record_.get(); }
    // The path by which the section saves. It counts before it sets, and it counts a save that
    // changes nothing too.
    void updateSettings(const TavrinSettings& settings) override {
        ++updates;
        record_.set(settings);
    }
    // Hands out the same record that both write paths set, so a subscriber hears of the section's
    // own saves and of outside edits alike.
    platform::Published<TavrinSettings>& settingsPublisher() override { return record_; }
    // Stands for a change made elsewhere. It changes a copy and sets that as a whole, so the
    // record changes once however many fields the callback touches, and `updates` stays as it was.
    void edit(const std::function<void(TavrinSettings&)>& change) {
        auto next = record_.get();
        change(next);
        record_.set(next);
    }
    int updates = 0;

private:
    platform::Published<TavrinSettings> record_;
};

platform::ScreenDescription screen(bool housing) {
    platform::ScreenDescription description;
    description.localizedName = "Built-in";
    description.displayNumber = 1;
    description.frame = {0, 0, 1512, 982};
    // The only field that differs between the two screens: an inset of 32 at the top stands for
    // the housing, 0 for none.
    description.safeAreaTop = housing ? 32 : 0;
    description.isPrimary = true;
    return description;
}

class AppearanceSettingsSectionTest : public ::testing::Test {
protected:
    AppearanceSettingsSectionTest() {
        // The screen list has to be there before the manager is built on it. Tests therefore begin
        // without a housing until setHousing() says otherwise.
        screens.setScreens({screen(false)});
        display = std::make_unique<DisplayManager>(screens, settings, loop);
        displayShared = DisplayManager::install(*display);
        ViewEnvironment::setIsWindow(&host, true);
        column.setContentsMargins(0, 0, 0, 0);
        // The stretch takes the spare height below. make() inserts at index 0, ahead of it, so the
        // section stays at the top instead of being spread over the host.
        column.addStretch(1);
        useTheme(TavrinTheme::dark());
    }

    void useTheme(const TavrinTheme& theme) { ViewEnvironment::setTheme(&host, theme); }
    // Swaps the texts only; a section that already stands is not rebuilt here. Tests that change
    // the language call this before make().
    void useLanguage(const std::string& language) { texts = std::make_unique<AppTexts>(language); }
    void setHousing(bool housing) {
        // Three steps are needed: the fake gets its new list, announces it, and the manual loop
        // then runs whatever was queued in answer. Without runPending() a test could read the
        // toggle before the change arrived.
        screens.setScreens({screen(housing)});
        screens.notifyChange();
        loop.runPending();
    }

    // Replaces the section but not the record, so settings carry over from one call to the next.
    // References taken from an earlier section, its tiles or its rows dangle after this.
    AppearanceSettingsSection& make(Scope scope) {
        delete section_;
        // Built without a parent; inserting it into the column makes it a child of `host`, which
        // then owns it. `section_` is only a plain pointer to it.
        section_ = new AppearanceSettingsSection(settings, scope);
        // At the top of the column, as the settings pane stacks it.
        column.insertWidget(0, section_);
        layOut();
        return *section_;
    }
    void layOut() {
        // What the last change asked of the layouts first, as the event loop
        // would: a card's new height reaches the section one level a turn.
        int height = 0;
        // Runs until two turns in a row report the same height. Heights of 400, 430 and 430 would
        // stop it in the third turn with 430. Eight turns is the limit, after which the last
        // height seen is used.
        for (int turn = 0; turn < 8; ++turn) {
            QApplication::processEvents();
            const int settled = section_->heightForWidth(kColumnWidth);
            if (settled == height) {
                break;
            }
            height = settled;
        }
        host.resize(kColumnWidth, height);
        host.show();
        QApplication::processEvents();
    }
    QImage render(const QString& state, const QString& appearance, const QString& language) {
        // Laid out anew because a test may have changed theme, texts or visibility since make(),
        // and the picture has to have the height that goes with them.
        layOut();
        QImage image = renderWidget(host, host.size());
        saveViewImage(image, QStringLiteral("AppearanceSettingsSection"), state,
                      appearance + QLatin1Char('-') + language);
        return image;
    }
    static void click(QWidget* widget, QPoint at = {}) {
        // A null point stands for the centre. QPoint(0, 0) is null as well, so the top left corner
        // cannot be asked for this way.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    template <class Value> static void choose(TavrinSegmentedControl<Value>* control, std::size_t index) {
        // Goes through the segment's button rather than a setter, so the control's own reaction to
        // a click is part of what is tested. Indices count from 0, as selectedIndex() does.
        click(control->segmentButton(index));
    }

    // Declared first because members are built in this order and no QWidget may exist before the
    // QApplication. The clock has to precede the loop, and both precede the timing installed on
    // them.
    QApplication& app = qtTestApp();
    platform::testing::FakeClock clock;
    platform::testing::ManualRunLoop loop{&clock};
    Installation timing = ViewTiming::install(loop, clock);
    std::unique_ptr<AppTexts> texts = std::make_unique<AppTexts>("en");
    CountingSettings settings;
    platform::testing::FakeScreens screens;
    std::unique_ptr<DisplayManager> display;
    // Declared after `display`, so it is destroyed first and the installation ends while the
    // manager still exists.
    Installation displayShared;
    // Declared after the settings, the screens and the manager. It is therefore destroyed before
    // them and takes the section along while everything the section was built on is still alive.
    QWidget host;
    QVBoxLayout column{&host};
    AppearanceSettingsSection* section_ = nullptr;
};

// Keeps the order of cards(), so comparing with a list checks the order as well as the set.
std::vector<Card> shownCards(const AppearanceSettingsSection& section) {
    std::vector<Card> cards;
    for (const auto& [card, widget] : section.cards()) {
        cards.push_back(card);
    }
    return cards;
}

// Every text of the section is shown whole at `width`: nothing is cut or
// left without the lines it needs.
void expectNoClippedText(QWidget& root, const std::string& where) {
    for (PlainTextBlock* block : root.findChildren<PlainTextBlock*>()) {
        // isVisibleTo() asks whether the block would show if the root did, so parts hidden on
        // purpose, such as the liquid warning, are passed over.
        if (!block->isVisibleTo(&root) || block->text().isEmpty()) {
            continue;
        }
        const QStringList lines = block->lines(block->width());
        // Spaces are dropped on both sides because wrapping may swallow the one at a line break:
        // "Text size" broken into "Text" and "size" joins as "Textsize". A cut word or an added
        // ellipsis still makes the two differ.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')),
                  QString(block->text()).remove(QLatin1Char(' ')))
            << where << ": cut \"" << block->text().toStdString() << "\"";
        // The lines can all be right and still be drawn outside the block; this catches a layout
        // that gave it too few rows.
        EXPECT_GE(block->height(), block->heightForWidth(block->width()))
            << where << ": too short for \"" << block->text().toStdString() << "\"";
    }
    // Nothing that wraps is given less height than its lines need.
    for (QWidget* piece : root.findChildren<QWidget*>()) {
        // Limited to these three types, which have to answer heightForWidth() for their wrapped
        // content. Other widgets may be lower than their hint without failing here.
        if (piece->isVisibleTo(&root) && piece->hasHeightForWidth() &&
            (qobject_cast<ThemePreviewTile*>(piece) != nullptr ||
             qobject_cast<TavrinFootnote*>(piece) != nullptr ||
             qobject_cast<TavrinCardHeader*>(piece) != nullptr)) {
            EXPECT_GE(piece->height(), piece->heightForWidth(piece->width()))
                << where << ": " << piece->metaObject()->className() << " squeezed";
        }
    }
    for (ThemePreviewTile* tile : root.findChildren<ThemePreviewTile*>()) {
        // The title has to stand on a single line and whole; a title wrapped onto two lines fails
        // although no letter is lost.
        EXPECT_EQ(tile->shownTitleLines(), QStringList{tile->title()}) << where;
        EXPECT_EQ(tile->shownDescriptor(), tile->descriptor()) << where;
    }
    for (auto* segments : root.findChildren<TavrinSegmentedControlView*>()) {
        EXPECT_GE(segments->width(), segments->minimumSizeHint().width()) << where;
    }
}

TEST_F(AppearanceSettingsSectionTest, EachScopeShowsItsCardsInOrderFourteenApart) {
    struct Case {
        Scope scope;
        std::vector<Card> cards;
        std::vector<QString> titles;
    };
    for (const Case& c :
         {Case{Scope::app,
               {Card::style, Card::accent},
               {QStringLiteral("Style"), QString::fromStdString(loc("settings.appearance.accent.title"))}},
          Case{Scope::zodiz,
               {Card::size, Card::wings, Card::textSize, Card::playerColor, Card::progress, Card::light},
               {QStringLiteral("Width"), QStringLiteral("Wings"), QStringLiteral("Text size"),
                QStringLiteral("Player colors"), QStringLiteral("Progress bars"),
                QString::fromStdString(loc("settings.appearance.tint.title"))}}}) {
        AppearanceSettingsSection& section = make(c.scope);
        // Asserted rather than expected, because the loop below indexes the section's cards by the
        // expected count and would run past a shorter list.
        ASSERT_EQ(shownCards(section), c.cards);
        // Starts one gap above the top, so that the first card is expected at -14 + 14 = 0 by the
        // same formula as the others.
        int bottom = -14;
        for (std::size_t i = 0; i < c.cards.size(); ++i) {
            QWidget* card = section.cards()[i].second;
            EXPECT_EQ(card->y(), bottom + 14) << i;
            EXPECT_EQ(card->width(), kColumnWidth) << i;
            // QRect::bottom() is the last row inside the card, hence the 1. A card at 0 with
            // height 100 has bottom() 99, so `bottom` becomes 100 and the next card is due at 114.
            bottom = card->geometry().bottom() + 1;
            auto* header = card->findChild<TavrinCardHeader*>();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->title(), c.titles[i]);
            EXPECT_EQ(header->mapTo(&host, QPoint()).x(), 18) << "rows start at the card's padding";
        }
    }
}

TEST_F(AppearanceSettingsSectionTest, TheStyleTilesWriteTheThemeAndNameIt) {
    AppearanceSettingsSection& section = make(Scope::app);
    const auto& tiles = section.themeTiles();
    // The order and number matter below, where tiles are addressed by index: 0 dark, 1 light, 2
    // liquid, 3 system.
    ASSERT_EQ(tiles.size(), 4U);
    std::vector<QString> kinds;
    for (ThemePreviewTile* tile : tiles) {
        kinds.push_back(tile->kindName());
    }
    EXPECT_EQ(kinds, (std::vector<QString>{QStringLiteral("dark"), QStringLiteral("light"),
                                           QStringLiteral("liquid"), QStringLiteral("system")}));
    EXPECT_EQ(tiles[2]->title(), QStringLiteral("Liquid"));
    EXPECT_EQ(tiles[2]->descriptor(), QStringLiteral("Glass"));
    // Nothing has been written yet, so this is what the untouched record selects.
    EXPECT_TRUE(tiles[0]->isSelected());
    EXPECT_EQ(section.themeEyebrow()->text(), QStringLiteral("Dark"));
    // The expected colour comes from the theme set on the host. Clicking a tile writes the record
    // only; in this fixture the host's theme changes through useTheme() alone.
    EXPECT_EQ(section.themeEyebrow()->callerColor(), TavrinTheme::dark().accentText());

    click(tiles[1]);
    EXPECT_EQ(settings.settings().zodizTheme, "light");
    EXPECT_EQ(settings.updates, 1);
    EXPECT_TRUE(tiles[1]->isSelected());
    EXPECT_FALSE(tiles[0]->isSelected());
    EXPECT_EQ(section.themeEyebrow()->text(), QStringLiteral("Light"));
    // The chosen one again saves again.
    click(tiles[1]);
    // The section does not compare with the stored theme before saving, so the count rises from 1
    // to 2 for the same value.
    EXPECT_EQ(settings.updates, 2);

    // A hand-edited theme selects nothing and is named as dark; a change
    // made anywhere else shows at once.
    settings.edit([](TavrinSettings& s) { s.zodizTheme = "neon"; });
    // No tile takes over for an unknown name, though the eyebrow falls back to the dark one. The
    // stored "neon" is thus not passed off as a choice.
    for (ThemePreviewTile* tile : tiles) {
        EXPECT_FALSE(tile->isSelected()) << tile->kindName().toStdString();
    }
    EXPECT_EQ(section.themeEyebrow()->text(), QStringLiteral("Dark"));
}

TEST_F(AppearanceSettingsSectionTest, LiquidWarnsWhileTheDesktopShowsNoTranslucency) {
    for (const char* language : {"en", "es"}) {
        useLanguage(language);
        // The record outlives make(), and the first language's pass ends with liquid chosen. Going
        // back to dark gives the second pass the same start.
        settings.edit([](TavrinSettings& s) { s.zodizTheme = "dark"; });
        TavrinTheme theme = TavrinTheme::dark();
        useTheme(theme);
        AppearanceSettingsSection& section = make(Scope::app);
        click(section.themeTiles()[2]);
        // isHidden() reads the widget's own flag, so the answer does not depend on whether the
        // host is on screen.
        EXPECT_TRUE(section.liquidWarning()->isHidden()) << "a compositor runs";

        // The compositor goes: the resolver draws liquid dark and says so.
        theme.reduceTransparency = true;
        // The section is neither rebuilt nor clicked here: the new theme on the host alone has to
        // bring the warning up.
        useTheme(theme);
        EXPECT_FALSE(section.liquidWarning()->isHidden());
        EXPECT_EQ(section.liquidWarning()->text(),
                  QString::fromStdString(loc("settings.appearance.liquidReduced")));
        EXPECT_EQ(section.liquidWarning()->textBlock()->color(), theme.warningText());
        render(QStringLiteral("liquidWarning"), QStringLiteral("dark"), QString::fromUtf8(language));
        expectNoClippedText(host, language);

        // The warning needs both conditions. Translucency is still reduced here, yet choosing dark
        // takes the warning away and choosing liquid again brings it back.
        click(section.themeTiles()[0]);
        EXPECT_TRUE(section.liquidWarning()->isHidden());
        click(section.themeTiles()[2]);
        EXPECT_FALSE(section.liquidWarning()->isHidden());
    }
}

TEST_F(AppearanceSettingsSectionTest, TheSliderAndThePresetsWriteTheWidth) {
    // A height set before the section exists. The last line of the test expects the same 180,
    // which shows that none of the width writes disturbed it.
    settings.edit([](TavrinSettings& s) { s.expandedHeight = 180; });
    AppearanceSettingsSection& section = make(Scope::zodiz);
    TavrinSlider* slider = section.widthSlider();
    EXPECT_EQ(section.widthName()->text(), QStringLiteral("Custom"));
    EXPECT_EQ(slider->value(), 520);
    // No preset stands at 520, so the control shows no segment as chosen and the name reads
    // "Custom".
    EXPECT_EQ(section.widthPresets()->selectedIndex(), std::nullopt);

    // Dragged from 520 to 540: one save for each step passed, and the
    // medium preset lights up.
    const QPoint from = slider->knobCentre().toPoint();
    // The knob travels the slider's width less 16, divided into 16 steps. A slider 336 wide would
    // give (336 - 16) / 16 = 20, so the two moves below would go 20 and 40 to the right.
    const double stepWidth = (slider->width() - 16) / 16.0;
    // Pressing on the knob's centre keeps the value at 520, so the moves are measured from there.
    // Each move is given from the same start, not from the point before.
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, from + QPoint(static_cast<int>(std::lround(stepWidth)), 0));
    QTest::mouseMove(slider, from + QPoint(static_cast<int>(std::lround(2 * stepWidth)), 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {},
                        from + QPoint(static_cast<int>(std::lround(2 * stepWidth)), 0));
    EXPECT_EQ(settings.settings().expandedWidth, 540);
    // The press saves 520 as it stands, the moves save 530 and 540, and the release adds no save
    // of its own.
    EXPECT_EQ(settings.updates, 3) << "the press and two steps";
    EXPECT_EQ(section.widthName()->text(), QStringLiteral("Medium"));
    EXPECT_EQ(section.widthPresets()->selectedIndex(), 1U);

    choose(section.widthPresets(), 2);
    EXPECT_EQ(settings.settings().expandedWidth, 620);
    EXPECT_EQ(section.widthName()->text(), QStringLiteral("Wide"));
    EXPECT_EQ(slider->value(), 620);

    // Between two presets is custom, and the slider stands where it is stored.
    settings.edit([](TavrinSettings& s) { s.expandedWidth = 545; });
    EXPECT_EQ(section.widthName()->text(), QStringLiteral("Custom"));
    EXPECT_EQ(section.widthPresets()->selectedIndex(), std::nullopt);
    // The stored width is shown as it is, though 545 lies between two of the steps of 10 that
    // dragging and the keys make.
    EXPECT_EQ(slider->value(), 545);
    // A record that holds no number shows (and writes from) the default.
    settings.edit([](TavrinSettings& s) { s.expandedWidth = std::nan(""); });
    EXPECT_EQ(slider->value(), 520);
    EXPECT_EQ(section.widthName()->text(), QStringLiteral("Custom"));
    slider->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slider, Qt::Key_Right);
    // One step from the 520 that is shown, not from the stored NaN, which would have stayed NaN
    // after any addition.
    EXPECT_EQ(settings.settings().expandedWidth, 530);
    EXPECT_EQ(settings.settings().expandedHeight, 180) << "no control of these cards writes the height";
}

TEST_F(AppearanceSettingsSectionTest, WingsFollowTheScreenUntilTheFirstFlip) {
    AppearanceSettingsSection& section = make(Scope::zodiz);
    TavrinToggle* wings = section.wingsToggle();
    // The fixture's screen has no housing and the record holds no choice yet, so the automatic
    // state is off.
    EXPECT_FALSE(wings->isOn());
    setHousing(true);
    EXPECT_TRUE(wings->isOn()) << "automatic: on with a camera housing";
    EXPECT_EQ(section.wingsNote()->text(), QString::fromStdString(loc("settings.appearance.wings.note")));

    click(wings);
    // The first click turns round what is shown, not a stored value: the wings were on by the
    // housing, so false is written. From here on the record holds a choice.
    EXPECT_EQ(settings.settings().zodizWingsChoice, false);
    setHousing(false);
    // The housing has to come back for the check to mean something: in the automatic state its
    // return would switch the wings on again.
    setHousing(true);
    EXPECT_FALSE(wings->isOn()) << "the stored choice holds whatever the screen";
    click(wings);
    EXPECT_EQ(settings.settings().zodizWingsChoice, true);
}

TEST_F(AppearanceSettingsSectionTest, TextSizeAndPlayerColourReadLenientlyAndWriteCaseNames) {
    settings.edit([](TavrinSettings& s) {
        s.zodizTextSize = "Large";
        s.playerColorMode = "Mono";
    });
    AppearanceSettingsSection& section = make(Scope::zodiz);
    auto* textSize = section.textSizeControl();
    auto* player = section.playerColorControl();
    // "Large" with a capital is not the name "large" that segment 2 writes, so it counts as
    // unknown and the middle segment shows. "Mono" likewise shows segment 0 instead of 2.
    EXPECT_EQ(textSize->selectedIndex(), 1U);
    EXPECT_EQ(player->selectedIndex(), 0U);
    EXPECT_TRUE(textSize->fillsWidth());
    EXPECT_EQ(textSize->width(), player->width());

    choose(textSize, 2);
    EXPECT_EQ(settings.settings().zodizTextSize, "large");
    choose(textSize, 0);
    EXPECT_EQ(settings.settings().zodizTextSize, "compact");
    choose(player, 2);
    EXPECT_EQ(settings.settings().playerColorMode, "mono");
    choose(player, 1);
    EXPECT_EQ(settings.settings().playerColorMode, "accent");
    // Four choices, four saves: building the section over unknown names wrote nothing back, and
    // edit() is not counted.
    EXPECT_EQ(settings.updates, 4);
}

TEST_F(AppearanceSettingsSectionTest, TheProgressRowsShowTheirStyleAndTheChoice) {
    AppearanceSettingsSection& section = make(Scope::zodiz);
    const auto& rows = section.progressOptions();
    ASSERT_EQ(rows.size(), 2U);
    AppearanceProgressOption* gradient = rows[0];
    AppearanceProgressOption* plain = rows[1];
    EXPECT_EQ(gradient->title(), QStringLiteral("Gradient"));
    EXPECT_EQ(plain->title(), QStringLiteral("Plain"));
    EXPECT_EQ(gradient->height(), 44);
    EXPECT_EQ(gradient->width(), plain->width()) << "the rows share the card's width";
    EXPECT_EQ(gradient->preview()->width(), 120);
    EXPECT_TRUE(gradient->isSelected());
    EXPECT_EQ(gradient->borderWidth(), 2);
    EXPECT_EQ(gradient->borderColor(), TavrinTheme::dark().accent());
    EXPECT_EQ(gradient->titleBlock()->textStyle(), TavrinTextStyle::bodyStrong);
    EXPECT_EQ(plain->borderWidth(), 1);
    EXPECT_EQ(plain->borderColor(), TavrinTheme::dark().hairline());
    EXPECT_EQ(plain->titleBlock()->textStyle(), TavrinTextStyle::body);

    // A stored style that names neither selects neither; a click in the
    // row's gap between title and bar still chooses it.
    settings.edit([](TavrinSettings& s) { s.progressStyle = "striped"; });
    EXPECT_FALSE(gradient->isSelected());
    EXPECT_FALSE(plain->isSelected());
    // Counted from the right edge: 14 of padding, the 120 of the bar and 6 more, which lands in
    // the gap. In a row 400 wide that is x = 260. The whole row has to take clicks, not only its
    // title and bar.
    click(plain, QPoint(plain->width() - 14 - 120 - 6, 6));
    EXPECT_EQ(settings.settings().progressStyle, "plain");
    EXPECT_TRUE(plain->isSelected());

    // Under increased contrast the unselected row's line is the strong one.
    TavrinTheme contrast = TavrinTheme::dark();
    contrast.increaseContrast = true;
    useTheme(contrast);
    // The gradient row is the unselected one here, because the click above chose plain. With
    // gradient selected its line would be the accent instead.
    EXPECT_EQ(gradient->borderColor(), contrast.strongLine());
}

TEST_F(AppearanceSettingsSectionTest, WithMonoPlayerColoursBothPreviewsFillAlike) {
    const auto fillOf = [](AppearanceProgressOption* row) {
        TavrinProgressBar* bar = row->preview();
        const QImage image = renderWidget(*bar);
        // Samples at mid height, 3 points inside the right end of the fill, which avoids the
        // softened edge and reads the far end of a gradient.
        return colorAt(image, QPoint(static_cast<int>(bar->fillRect().right()) - 3, image.height() / 2));
    };
    AppearanceSettingsSection& section = make(Scope::zodiz);
    const auto& rows = section.progressOptions();
    TavrinTheme theme = TavrinTheme::dark();
    // Two strongly different artwork colours, a red and a blue, give player roles that a gradient
    // can show and a plain fill cannot.
    theme.player =
        RoleColors::player(ArtworkColors{TavrinRGB::fromHex(0xE02020, 1), TavrinRGB::fromHex(0x2040E0, 1)},
                           PlayerColorMode::artwork, TavrinAppearance::dark, theme.accentVivid);
    useTheme(theme);
    // The tolerances differ on purpose: here the fills must be further apart than 20, while under
    // mono they have to agree within 4. A slight difference passes neither check.
    EXPECT_FALSE(colorsClose(fillOf(rows[0]), fillOf(rows[1]), 20))
        << "colourful roles: the gradient shows them";

    theme.player =
        RoleColors::player(std::nullopt, PlayerColorMode::mono, TavrinAppearance::dark, theme.accentVivid);
    // The same rows are drawn again under the new theme, so the previews have to follow a change
    // of player colours without being rebuilt.
    useTheme(theme);
    EXPECT_TRUE(colorsClose(fillOf(rows[0]), fillOf(rows[1]), 4));
    render(QStringLiteral("monoPlayer"), QStringLiteral("dark"), QStringLiteral("en"));
    EXPECT_NE(rows[0]->borderWidth(), rows[1]->borderWidth()) << "the selection still tells them apart";
}

// The pictures of each scope, and every text whole in the narrowest window in
// both languages.
TEST_F(AppearanceSettingsSectionTest, BothScopesFitTheNarrowestWindowInBothLanguages) {
    struct Case {
        Scope scope;
        const char* scopeName;
        const TavrinTheme* theme;
        const char* appearance;
        const char* language;
    };
    // Four cases stand for eight combinations: each scope is seen once dark in English and once
    // light in Spanish.
    for (const Case& c : {Case{Scope::app, "app", &TavrinTheme::dark(), "dark", "en"},
                          Case{Scope::app, "app", &TavrinTheme::light(), "light", "es"},
                          Case{Scope::zodiz, "notch", &TavrinTheme::dark(), "dark", "en"},
                          Case{Scope::zodiz, "notch", &TavrinTheme::light(), "light", "es"}}) {
        const std::string where = std::string(c.scopeName) + " " + c.language;
        useLanguage(c.language);
        useTheme(*c.theme);
        // Language and theme are set first, so the section is built with them. render() reaches
        // the new section through `section_`, so the returned reference is not needed.
        make(c.scope);
        const QImage image = render(QString::fromUtf8(c.scopeName), QString::fromUtf8(c.appearance),
                                    QString::fromUtf8(c.language));
        // A layout's minimum size holds its window open, so a section that needs more than the
        // column would leave the host, and this picture, wider than kColumnWidth.
        EXPECT_EQ(image.width(), kColumnWidth) << where;
        expectNoClippedText(host, where);
    }
}

} // namespace
