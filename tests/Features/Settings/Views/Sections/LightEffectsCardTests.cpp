/*
 * Tests the light effects card by driving it through a real window with clicks, drags and keys,
 * then checking both the stored settings and what the card shows. The fixture places a card over a
 * shared settings store and counts that store's change notifications, which tells a single write
 * from an echo or a missing one. Control runs both ways: a flip or drag on the card has to reach
 * the store, and an edit to the store has to reach the card. Dependent rows animate in and out, so
 * a test calls settle() before it measures a finished layout, and reads mid-animation state before
 * that call.
 */
#include "Features/Settings/Views/Sections/LightEffectsCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSlider.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/Settings/Views/Sections/SettingsDivider.h"
#include "Features/Settings/Views/Sections/SwitchDependentRow.h"
#include "SettingsCardStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <vector>

namespace {

using Row = LightEffectsOptions::Row;
using Style = ZodizLightEffect::Style;
using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::saveViewImage;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QRect inCard(const QWidget* widget, const QWidget* card) {
    // The card must be an ancestor of the widget, as mapTo requires. Rectangles taken this way
    // share the card's coordinates, so widgets nested at different depths can be compared
    // directly.
    return {widget->mapTo(card, QPoint(0, 0)), widget->size()};
}

// Presses the handle and drags it in steps to `x` (slider coordinates), as a hand does.
void dragHandle(QWidget& window, TavrinSlider& slider, int x) {
    // Events go to the native window, not to the slider, so Qt routes them as it would real input,
    // and positions must be in window coordinates. The window needs its native handle by now,
    // since windowHandle() returns null without one.
    QWindow* handle = window.windowHandle();
    const QPoint start = slider.knobCentre().toPoint();
    const auto inWindow = [&](QPoint at) { return slider.mapTo(&window, at); };
    QTest::mousePress(handle, Qt::LeftButton, {}, inWindow(start));
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the integer steps even and lands the last one exactly
        // on x: from 40 to 200, step 1 gives 40 + 160 * 1 / 8 = 60 and step 8 gives 200. A drag to
        // the left works the same way with a negative distance.
        QTest::mouseMove(handle, inWindow(QPoint(start.x() + (x - start.x()) * i / steps, start.y())));
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(QPoint(x, start.y())));
    QCoreApplication::processEvents();
}

class LightEffectsCardTest : public tavrin::testing::SettingsCardStage {
protected:
    LightEffectsCard& make() { return *place(new LightEffectsCard(settings)); }

    // Formats through the same helper family the card's options use, in the app's current locale.
    // A test that relies on it also compares a literal such as 45%, so a wrong formatter cannot
    // agree with itself unnoticed.
    std::string percent(double value) {
        return LightEffectsOptions::intensityText(value, LocalizationManager::appLocale());
    }

    // Counts every change notification, including those caused by a test's own settings.edit(), so
    // expected totals must allow for these or start from a reset or a saved count.
    int writes = 0;
    // Declared after the counter because the callback writes to it through this: members are built
    // in order and destroyed in reverse, so the counter exists for as long as this member does.
    platform::Subscription counting =
        settings.settingsPublisher().subscribeChanges([this](const auto&) { ++writes; });
};

TEST_F(LightEffectsCardTest, DefaultsShowFourSwitchesBetweenThreeDividersInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        // The language is set before the card is built, so its texts are created in that language.
        useLanguage(language);
        LightEffectsCard& card = make();
        EXPECT_EQ(card.shownRows(), (std::vector<Row>{Row::tint, Row::divider, Row::neon, Row::divider,
                                                      Row::particles, Row::divider, Row::dim}));
        // The two dependent rows exist even while their switches are off; they are hidden, not
        // absent, so their accessors can be used here.
        EXPECT_FALSE(card.intensityRow()->isVisible());
        EXPECT_FALSE(card.styleRow()->isVisible());

        struct Header {
            TavrinCardHeader* header;
            TavrinToggle* toggle;
            const char* title;
            const char* subtitle;
            bool isOn;
        };
        // Listed in the card's order from top to bottom, which the gap check below depends on. The
        // last column holds the defaults: tint and dim on, neon and particles off.
        const Header headers[] = {
            {card.tintHeader(), card.tintSwitch(), "settings.appearance.tint.title",
             "settings.appearance.tint.subtitle", true},
            {card.neonHeader(), card.neonSwitch(), "settings.appearance.neon.title",
             "settings.appearance.neon.subtitle", false},
            {card.particlesHeader(), card.particlesSwitch(), "settings.appearance.particles.title",
             "settings.appearance.particles.subtitle", false},
            {card.dimHeader(), card.dimSwitch(), "settings.appearance.dim.title",
             "settings.appearance.dim.subtitle", true},
        };
        // Top to bottom: each header, then a divider below all but the last.
        std::vector<QWidget*> order;
        for (std::size_t i = 0; i < std::size(headers); ++i) {
            const Header& h = headers[i];
            EXPECT_EQ(h.header->title(), q(loc(h.title)));
            EXPECT_EQ(h.header->subtitle(), q(loc(h.subtitle)));
            EXPECT_EQ(h.header->trailing(), h.toggle);
            EXPECT_EQ(h.toggle->isOn(), h.isOn) << h.title;
            // The switch must carry the header's title as its accessible name, so a screen reader
            // can tell the four switches apart.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(h.toggle)->text(QAccessible::Name),
                      q(loc(h.title)));
            order.push_back(h.header);
            // There is one divider fewer than there are headers, so the last header adds none and
            // the index stays in range.
            if (i < card.dividers().size()) {
                order.push_back(card.dividers()[i]);
            }
        }
        for (std::size_t i = 1; i < order.size(); ++i) {
            // QRect::bottom() is top + height - 1, hence the extra - 1. A row at 0 with height 40
            // has bottom 39; the next at 54 gives 54 - 39 - 1 = 14.
            EXPECT_EQ(inCard(order[i], &card).top() - inCard(order[i - 1], &card).bottom() - 1, 14) << i;
        }
        for (SettingsDivider* divider : card.dividers()) {
            EXPECT_EQ(divider->height(), 1);
            EXPECT_EQ(divider->width(), card.tintHeader()->width());
        }
        expectTextsFit(card);
        settings.edit([](TavrinSettings& s) { s.zodizTheme = "light"; });
        settle();
        // Stops before the picture is saved if the theme did not change, so no dark image is
        // stored under a light name.
        ASSERT_TRUE(theme().isLight());
        saveViewImage(renderOnWindow(card), QStringLiteral("LightEffectsCard"), QStringLiteral("off"),
                      QStringLiteral("light-") + QString::fromLatin1(language));
        settings.edit([](TavrinSettings& s) { s.zodizTheme = "dark"; });
        settle();
        // Removed before the next pass, which builds its own card in the other language.
        delete &card;
    }
}

// In the settings column of the narrowest hub window, with every row shown:
// the headers whose subtitles wrap there get the height of their lines, and
// the rows stay 14 apart.
TEST_F(LightEffectsCardTest, EveryRowFitsTheNarrowestColumnInBothLanguages) {
    // Edited before any card exists, so both dependent rows are already open when the card is
    // built and can be measured without a flip.
    settings.edit([](TavrinSettings& s) {
        s.neonBorderEnabled = true;
        s.artworkParticlesEnabled = true;
    });
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        LightEffectsCard& card = *place(new LightEffectsCard(settings), kNarrowestColumn);
        EXPECT_EQ(card.width(), kNarrowestColumn);
        const std::vector<QWidget*> rows{card.tintHeader(),   card.dividers()[0], card.neonHeader(),
                                         card.intensityRow(), card.dividers()[1], card.particlesHeader(),
                                         card.styleRow(),     card.dividers()[2], card.dimHeader()};
        // Four headers, three dividers and two dependent rows make nine. A row added to the card
        // but not to this list stops the test here instead of escaping the gap check.
        ASSERT_EQ(card.shownRows().size(), rows.size());
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(inCard(rows[i], &card).top() - inCard(rows[i - 1], &card).bottom() - 1, 14) << i;
        }
        // The tint's subtitle takes two lines here, and its header the height of both.
        TavrinCardHeader* tint = card.tintHeader();
        EXPECT_GT(tint->subtitleLabel()->height(), tint->titleLabel()->height());
        EXPECT_EQ(tint->height(), tint->heightForWidth(tint->width()));
        expectTextsFit(card);
        saveViewImage(renderOnWindow(card), QStringLiteral("LightEffectsCard"), QStringLiteral("narrow"),
                      QStringLiteral("dark-") + QString::fromLatin1(language));
        delete &card;
    }
}

TEST_F(LightEffectsCardTest, FlippingTheNeonSwitchFadesInTheIntensityAtItsStoredValue) {
    LightEffectsCard& card = make();
    // Taken while the intensity row is still closed, as the baseline for how far the opening row
    // pushes this divider down.
    const int dividerTop = inCard(card.dividers()[1], &card).top();
    clickAt(card.neonSwitch());
    EXPECT_TRUE(settings.settings().neonBorderEnabled);
    EXPECT_EQ(writes, 1);
    // On its way in: there, partly open and faded, the rows below moving with it.
    SwitchDependentRow* row = card.intensityRow();
    EXPECT_TRUE(row->isShown());
    EXPECT_TRUE(row->isAnimating());
    // A small step of the test's loop, meant to land inside the animation: the checks below need
    // an amount strictly between 0 and 1.
    loop.advance(0.05);
    QCoreApplication::processEvents();
    EXPECT_GT(row->amount(), 0);
    EXPECT_LT(row->amount(), 1);
    EXPECT_NE(row->content()->graphicsEffect(), nullptr);
    settle();
    EXPECT_FALSE(row->isAnimating());
    // The graphics effect is there only while the row fades, and must be gone once it has settled.
    EXPECT_EQ(row->content()->graphicsEffect(), nullptr);
    EXPECT_EQ(card.shownRows(), (std::vector<Row>{Row::tint, Row::divider, Row::neon, Row::intensity,
                                                  Row::divider, Row::particles, Row::divider, Row::dim}));
    const QRect intensity = inCard(row, &card);
    EXPECT_EQ(intensity.top() - inCard(card.neonHeader(), &card).bottom() - 1, 14);
    // The divider moves by the row's height plus one more gap: a row 28 high would push it down by
    // 42.
    EXPECT_EQ(inCard(card.dividers()[1], &card).top(), dividerTop + intensity.height() + 14);

    EXPECT_DOUBLE_EQ(card.intensitySlider()->value(), 0.45);
    EXPECT_EQ(card.intensityText()->text(), q(percent(0.45)));
    EXPECT_EQ(card.intensityText()->text(), QStringLiteral("45%"));
    EXPECT_EQ(card.intensityCaption()->text(), q(loc("settings.appearance.neon.intensity")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(card.intensitySlider())->text(QAccessible::Name),
              q(loc("settings.appearance.neon.intensity")));
    // Under the titles, in its fixed columns.
    EXPECT_EQ(inCard(card.intensityCaption(), &card).left(),
              inCard(card.neonHeader()->titleLabel(), &card).left());
    EXPECT_EQ(card.intensityCaption()->width(), 110);
    // The fixed width belongs to the label's parent; the label itself only has to end flush with
    // that parent's right edge.
    EXPECT_EQ(card.intensityText()->parentWidget()->width(), 44);
    EXPECT_EQ(inCard(card.intensityText(), &card).right(),
              inCard(card.intensityText()->parentWidget(), &card).right());
    // Still the one write from the click: opening the row and loading the slider with 0.45 must
    // not store anything.
    EXPECT_EQ(writes, 1);

    clickAt(card.particlesSwitch());
    settle();
    expectTextsFit(card);
    saveViewImage(renderOnWindow(card), QStringLiteral("LightEffectsCard"), QStringLiteral("neon-on"));

    // Off again: it fades out, and the stored value waits for its return.
    clickAt(card.neonSwitch());
    EXPECT_TRUE(row->isAnimating());
    settle();
    // The row turns invisible only when the fade has ended, so this is checked after settle(),
    // while the animation is checked before it.
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(settings.settings().neonIntensity, 0.45);
}

TEST_F(LightEffectsCardTest, DraggingTheSliderWritesEveryStepAndStopsAtBothEnds) {
    settings.edit([](TavrinSettings& s) { s.neonBorderEnabled = true; });
    LightEffectsCard& card = make();
    TavrinSlider& slider = *card.intensitySlider();

    // The target lies 60 beyond the slider's right edge, so the value has to be clamped to the end
    // of its range.
    dragHandle(host, slider, slider.width() + 60);
    EXPECT_EQ(settings.settings().neonIntensity, 1.0);
    EXPECT_EQ(card.intensityText()->text(), QStringLiteral("100%"));
    // One write per value the handle passed over, never a debounced one,
    // and none for a move that stays on the same percent.
    EXPECT_GT(writes, 2);
    // The count already includes the edit that switched neon on. The range runs from 10 to 100
    // percent, which is 91 whole values, so the bound fails if moves within one percent are
    // written too.
    EXPECT_LE(writes, 91);

    const int before = writes;
    dragHandle(host, slider, -60);
    // The low end is 10 percent, not zero, even though the drag goes past the left edge.
    EXPECT_EQ(settings.settings().neonIntensity, 0.1);
    EXPECT_EQ(card.intensityText()->text(), QStringLiteral("10%"));
    EXPECT_GT(writes, before + 2);

    // The keys step by one percent.
    slider.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(settings.settings().neonIntensity, 0.11);
    EXPECT_EQ(card.intensityText()->text(), QStringLiteral("11%"));

    // The slider's fill up to the knob is the accent in force, and follows it.
    QTest::keyClick(&slider, Qt::Key_End);
    for (const char* accent : {"#007AFF", "#FF3B30"}) {
        settings.edit([accent](TavrinSettings& s) { s.accentColorHex = accent; });
        settle();
        const QImage picture = tavrin::testing::renderWidget(slider);
        // Halfway between the left edge and the knob's centre. The End key has moved the knob to
        // the far end first, so this point lies well inside the fill.
        const QPoint fill(static_cast<int>(slider.knobCentre().x()) / 2, slider.height() / 2);
        EXPECT_TRUE(colorsClose(colorAt(picture, fill), toQColor(theme().accent()), 6)) << accent;
    }
}

TEST_F(LightEffectsCardTest, TheStyleShowsWhatIsStoredAndAPickStoresItsRawValue) {
    LightEffectsCard& card = make();
    clickAt(card.particlesSwitch());
    settle();
    ASSERT_TRUE(card.styleRow()->isVisible());
    LightEffectsCard::StyleControl& control = *card.styleControl();
    // Stops the test if the count differs, because the loop and the button lookup below index the
    // segments directly.
    ASSERT_EQ(control.segmentCount(), 4u);
    const char* const titles[] = {
        "settings.appearance.lightEffect.particles", "settings.appearance.lightEffect.waves",
        "settings.appearance.lightEffect.aurora", "settings.appearance.lightEffect.pulse"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(control.segments()[i].title, loc(titles[i]));
        EXPECT_EQ(control.segments()[i].value, ZodizLightEffect::allCases[i]);
    }
    EXPECT_EQ(control.selectedIndex(), 0u);
    EXPECT_EQ(inCard(&control, &card).left(), inCard(card.particlesHeader()->titleLabel(), &card).left());
    // As wide as its segments, not the card.
    EXPECT_LT(control.width(), card.particlesHeader()->width() / 2);

    const int before = writes;
    // Index 2 is aurora in the order checked above, and the pick must store that text in exactly
    // one write.
    clickAt(control.segmentButton(2));
    EXPECT_EQ(settings.settings().lightEffectStyle, "aurora");
    EXPECT_EQ(writes, before + 1);

    // Off and on again: the style chosen before is still there.
    clickAt(card.particlesSwitch());
    settle();
    EXPECT_FALSE(card.styleRow()->isVisible());
    clickAt(card.particlesSwitch());
    settle();
    EXPECT_EQ(control.selectedIndex(), 2u);

    // A stored style is read case for case; the stored text is left alone.
    settings.edit([](TavrinSettings& s) { s.lightEffectStyle = "Aurora"; });
    // Aurora with a capital matches no style, so the control falls back to the first segment. It
    // stood at index 2 before, so this shows that it reacted.
    EXPECT_EQ(control.selectedIndex(), 0u);
    EXPECT_EQ(settings.settings().lightEffectStyle, "Aurora");
}

TEST_F(LightEffectsCardTest, ARecordFromElsewhereShowsAtOnceAndWritesNothingBack) {
    LightEffectsCard& card = make();
    // Starts the count afresh, so that only the edit below and later clicks are counted.
    writes = 0;
    settings.edit([](TavrinSettings& s) {
        s.artworkTintEnabled = false;
        s.neonBorderEnabled = true;
        s.neonIntensity = 0.8;
        s.artworkParticlesEnabled = true;
        s.lightEffectStyle = "pulse";
        s.dimDuringFocus = false;
    });
    // Six fields change in one edit, which gives one notification. A second would mean the card
    // had written back a value it was only meant to show.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(card.tintSwitch()->isOn());
    EXPECT_TRUE(card.neonSwitch()->isOn());
    EXPECT_FALSE(card.dimSwitch()->isOn());
    // The rows come in as a flip here brings them.
    EXPECT_TRUE(card.intensityRow()->isVisible());
    EXPECT_TRUE(card.intensityRow()->isAnimating());
    EXPECT_TRUE(card.styleRow()->isAnimating());
    settle();
    EXPECT_EQ(card.intensityRow()->amount(), 1);
    EXPECT_DOUBLE_EQ(card.intensitySlider()->value(), 0.8);
    EXPECT_EQ(card.styleControl()->selectedIndex(), 3u);

    clickAt(card.dimSwitch());
    EXPECT_TRUE(settings.settings().dimDuringFocus);
    clickAt(card.tintSwitch());
    EXPECT_TRUE(settings.settings().artworkTintEnabled);
    // One from the edit and one from each of the two clicks.
    EXPECT_EQ(writes, 3);
}

TEST_F(LightEffectsCardTest, IncreasedContrastDrawsTheDividersInTheStrongLineColour) {
    LightEffectsCard& card = make();
    std::vector<TavrinRGB> lines;
    // The order matters: the normal line colour lands in lines[0] and the increased contrast one
    // in lines[1].
    for (const bool contrast : {false, true}) {
        appearance.setIncreaseContrast(contrast);
        settle();
        ASSERT_EQ(theme().increaseContrast, contrast);
        const QImage line = tavrin::testing::renderWidget(*card.dividers()[0]);
        // A divider is one pixel high, so row 0 is all there is to sample, here at its middle.
        EXPECT_TRUE(colorsClose(colorAt(line, {line.width() / 2, 0}), toQColor(theme().hairline()), 2));
        lines.push_back(theme().hairline());
    }
    // Contrast is still on after the loop, so the theme read here is the one the second colour
    // came from. The next check makes sure that the setting changes the colour at all.
    EXPECT_EQ(lines[1], theme().strongLine());
    EXPECT_NE(lines[0], lines[1]);
}

} // namespace
