/*
 * Checks the card for choosing an accent colour, from its layout and drawing to what a click
 * stores. A click on a swatch writes a hex text into the settings; the card reads its ring and
 * colour name back from there, and the theme follows once the loop has run. Tests therefore look
 * at three places: the stored text, the swatches reported as selected to assistive tools, and the
 * rendered pixels. Swatches are addressed by their position in the palette, so its order is part
 * of what these tests rely on.
 */
#include "Features/Settings/Views/Sections/AccentColorCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/Views/Sections/AccentLivePreview.h"
#include "Features/Settings/Views/Sections/AccentSwatch.h"
#include "SettingsCardStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"

#include <QAccessible>
#include <QTest>
#include <cstdlib>
#include <vector>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::saveViewImage;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The widget's rectangle in the card's coordinates, so that pieces with different parents can be
// compared.
QRect inCard(const QWidget* widget, const QWidget* card) {
    return {widget->mapTo(card, QPoint(0, 0)), widget->size()};
}

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Adds a count of settings changes to the shared stage, so a test can tell a click that stored
// something from one that did not.
class AccentColorCardTest : public tavrin::testing::SettingsCardStage {
protected:
    AccentColorCard& make() { return *place(new AccentColorCard(settings)); }

    // The swatches that assistive tools hear as selected.
    std::vector<std::size_t> selectedSwatches(const AccentColorCard& card) {
        // Returns all selected positions rather than the first, so a ring left behind on an old
        // swatch shows up as a second entry.
        std::vector<std::size_t> selected;
        for (std::size_t i = 0; i < card.swatches().size(); ++i) {
            if (accessible(card.swatches()[i])->state().selected) {
                selected.push_back(i);
            }
        }
        return selected;
    }

    int writes = 0;
    // The settings come from the base class and writes is declared just above, so both exist when
    // this subscription is made. Being declared last, it also ends before the counter it changes
    // goes away.
    platform::Subscription counting =
        settings.settingsPublisher().subscribeChanges([this](const auto&) { ++writes; });
};

TEST_F(AccentColorCardTest, ShowsItsTextsSwatchesAndPreviewInOrderAndFitsInBothLanguages) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        AccentColorCard& card = make();
        const TavrinTheme theme = this->theme();

        EXPECT_EQ(card.header()->title(), q(loc("settings.appearance.accent.title")));
        EXPECT_EQ(card.header()->subtitle(), q(loc("settings.appearance.accent.subtitle")));
        // The default accent is the eighth colour: its name ends the header, in accent text.
        ASSERT_TRUE(card.selectedName()->isVisible());
        EXPECT_EQ(card.selectedName()->text(), q(loc("color.cobaltBlue")));
        EXPECT_EQ(card.selectedName()->color(), theme.accentText());
        // Strictly to the right of the title, so the two texts cannot overlap.
        EXPECT_GT(inCard(card.selectedName(), &card).left(),
                  inCard(card.header()->titleLabel(), &card).right());
        // Positions count from zero: 7 is the eighth swatch.
        EXPECT_EQ(selectedSwatches(card), std::vector<std::size_t>{7});

        // Twelve 28-point swatches 10 apart, in palette order, under the title.
        const auto& palette = TavrinTokens::accentPalette();
        ASSERT_EQ(card.swatches().size(), palette.size());
        const int titleLeft = inCard(card.header()->titleLabel(), &card).left();
        for (std::size_t i = 0; i < palette.size(); ++i) {
            AccentSwatch* swatch = card.swatches()[i];
            EXPECT_EQ(swatch->option(), palette[i]);
            EXPECT_EQ(swatch->size(), QSize(28, 28));
            EXPECT_EQ(swatch->toolTip(), q(loc(palette[i].key)));
            EXPECT_EQ(accessible(swatch)->text(QAccessible::Name), q(loc(palette[i].key)));
            EXPECT_EQ(accessible(swatch)->role(), QAccessible::Button);
            if (i > 0) {
                // right() is the last pixel inside a swatch, hence the - 1: what remains is the
                // empty space between two neighbours.
                EXPECT_EQ(inCard(swatch, &card).left() - inCard(card.swatches()[i - 1], &card).right() - 1,
                          10);
            }
        }
        EXPECT_EQ(inCard(card.swatches().front(), &card).left(), titleLeft);
        EXPECT_EQ(inCard(card.preview(), &card).left(), titleLeft);

        // Header, swatches, preview: top to bottom, 14 apart.
        const QRect header = inCard(card.header(), &card);
        const QRect row = inCard(card.swatchRow(), &card);
        const QRect preview = inCard(card.preview(), &card);
        EXPECT_EQ(row.top() - header.bottom() - 1, 14);
        EXPECT_EQ(preview.top() - row.bottom() - 1, 14);

        // The preview's pieces, left to right.
        const AccentLivePreview& sample = *card.preview();
        EXPECT_EQ(sample.caption()->text(), q(loc("settings.appearance.accent.preview")));
        EXPECT_EQ(sample.liveText()->text(), q(loc("settings.appearance.accent.preview.live")));
        EXPECT_EQ(sample.liveText()->color(), theme.accentText());
        EXPECT_EQ(sample.button()->title(), q(loc("settings.appearance.accent.preview.button")));
        EXPECT_TRUE(sample.icon()->isLive());
        EXPECT_EQ(sample.icon()->size(), QSize(32, 32));
        EXPECT_EQ(sample.progressBar()->width(), 110);
        EXPECT_EQ(sample.progressBar()->value(), 0.62);
        const std::vector<QWidget*> order{sample.caption(), sample.icon(),         sample.liveText(),
                                          sample.button(),  sample.sampleSwitch(), sample.progressBar()};
        // Each piece must start after the one before it ends, which checks order and overlap
        // together.
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_GT(inCard(order[i], &card).left(), inCard(order[i - 1], &card).right()) << i;
        }
        expectTextsFit(card);

        const QImage picture = renderOnWindow(card);
        saveViewImage(picture, QStringLiteral("AccentColorCard"), QStringLiteral("preset"),
                      QStringLiteral("dark-") + QString::fromLatin1(language));
        // The ringed swatch: primary text ring, window gap, colour inside.
        const QPoint centre = card.swatches()[7]->mapTo(&card, QPoint(14, 14));
        // (14, 14) is the middle of a 28-point swatch. Going up from there, 9 points lands in the
        // gap that shows the window and 11 points on the ring. The tolerance widens from 4 to 12
        // to 40 along the way, as the samples move from a solid area to thin bands.
        EXPECT_TRUE(colorsClose(colorAt(picture, centre), toQColor(palette[7].color), 4));
        EXPECT_TRUE(colorsClose(colorAt(picture, centre + QPoint(0, -9)), toQColor(theme.window()), 12));
        EXPECT_TRUE(
            colorsClose(colorAt(picture, centre + QPoint(0, -11)), toQColor(theme.textPrimary()), 40));
        // An unringed one is colour to its hairline edge.
        const QPoint other = card.swatches()[0]->mapTo(&card, QPoint(14, 14));
        // The same 9 points up that show the window on the ringed swatch show the palette colour
        // here.
        EXPECT_TRUE(colorsClose(colorAt(picture, other + QPoint(0, -9)), toQColor(palette[0].color), 4));
        // The test removes the card itself, so the next language starts with a single new card on
        // the stage.
        delete &card;
    }
}

// In the settings column of the narrowest hub window the twelve swatches do
// not fit on one line: they take two even ones, and the preview as many as
// it needs, so that no text is cut.
TEST_F(AccentColorCardTest, InTheNarrowestColumnTheSwatchesAndThePreviewWrapWithNothingCut) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        // Placed at the narrow width. Twelve swatches on one line would need 12 x 28 + 11 x 10 =
        // 446 points.
        AccentColorCard& card = *place(new AccentColorCard(settings), kNarrowestColumn);
        EXPECT_EQ(card.width(), kNarrowestColumn);

        // Six and six under the title, as far apart down as along.
        const int titleLeft = inCard(card.header()->titleLabel(), &card).left();
        const QRect row = inCard(card.swatchRow(), &card);
        for (std::size_t i = 0; i < card.swatches().size(); ++i) {
            const QRect swatch = inCard(card.swatches()[i], &card);
            EXPECT_EQ(swatch.size(), QSize(28, 28)) << i;
            // The step is 38 in both directions, 28 of swatch and 10 of gap. Swatch 9, for
            // example, is in column 3 of the second line: 114 to the right of the title's edge and
            // 38 below the row's top.
            EXPECT_EQ(swatch.topLeft(), QPoint(titleLeft + static_cast<int>(i % 6) * 38,
                                               row.top() + static_cast<int>(i / 6) * 38))
                << i;
        }
        EXPECT_EQ(row.height(), 28 + 10 + 28);
        const QRect preview = inCard(card.preview(), &card);
        EXPECT_EQ(row.top() - inCard(card.header(), &card).bottom() - 1, 14);
        EXPECT_EQ(preview.top() - row.bottom() - 1, 14);

        // The preview's pieces in reading order: along a line, then down to
        // the next; the bar never stands alone on a line of its own.
        const AccentLivePreview& sample = *card.preview();
        const std::vector<QWidget*> order{sample.caption(), sample.icon(),         sample.liveText(),
                                          sample.button(),  sample.sampleSwitch(), sample.progressBar()};
        for (std::size_t i = 1; i < order.size(); ++i) {
            const QRect before = inCard(order[i - 1], &card);
            const QRect piece = inCard(order[i], &card);
            // On the same line means further right with centres at most one pixel apart; the
            // pieces differ in height, so their tops would not line up. A piece that fails this
            // must lie wholly below the one before it.
            const bool along =
                piece.left() > before.right() && std::abs(piece.center().y() - before.center().y()) <= 1;
            EXPECT_TRUE(along || piece.top() > before.bottom()) << i;
            EXPECT_GE(piece.left(), preview.left()) << i;
        }
        // Equal centres show that the bar shares its line with the switch.
        EXPECT_EQ(inCard(sample.progressBar(), &card).center().y(),
                  inCard(sample.sampleSwitch(), &card).center().y());
        expectTextsFit(card);
        saveViewImage(renderOnWindow(card), QStringLiteral("AccentColorCard"), QStringLiteral("narrow"),
                      QStringLiteral("dark-") + QString::fromLatin1(language));

        // A swatch of the second line is picked where it is drawn.
        clickAt(card.swatches()[9]);
        EXPECT_EQ(settings.settings().accentColorHex, "#9D4EDD");
        EXPECT_EQ(selectedSwatches(card), std::vector<std::size_t>{9});
        // The settings outlive the card. Without going back to the default, the Spanish pass would
        // start with the colour picked in the English one.
        settings.edit([](TavrinSettings& s) { s.accentColorHex = "#007AFF"; });
        delete &card;
    }
}

TEST_F(AccentColorCardTest, AClickStoresTheSwatchAndMovesTheRingAlsoWhenItIsChosenAlready) {
    AccentColorCard& card = make();
    AccentSwatch* pink = card.swatches()[10];
    clickAt(pink);
    EXPECT_EQ(settings.settings().accentColorHex, "#FF007F");
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(selectedSwatches(card), std::vector<std::size_t>{10});
    EXPECT_EQ(card.selectedName()->text(), q(loc("color.neonPink")));
    // A longer name takes the room it needs at once.
    clickAt(card.swatches()[9]);
    EXPECT_EQ(card.selectedName()->text(), q(loc("color.electricPurple")));
    expectTextsFit(card);
    clickAt(pink);
    // Three clicks have been stored by now: pink, purple, pink. Taking two away leaves 1, so the
    // next click should bring the count to 2.
    writes -= 2;

    // Pink is chosen already, yet the click is stored again and counted; a shortcut that skipped
    // equal values would fail here.
    clickAt(pink);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(settings.settings().accentColorHex, "#FF007F");

    // The corner of the square is outside the round hit area.
    clickAt(card.swatches()[0], QPoint(1, 1));
    EXPECT_EQ(writes, 2);
    // The keyboard reaches a swatch and Space picks it.
    card.swatches()[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card.swatches()[3], Qt::Key_Space);
    EXPECT_EQ(settings.settings().accentColorHex, "#1DB954");
    EXPECT_EQ(writes, 3);
}

TEST_F(AccentColorCardTest, AColourOfTheUsersOwnRingsNothingAndABrokenOneRingsTheMandarina) {
    settings.edit([](TavrinSettings& s) { s.accentColorHex = "#3A7F5C"; });
    AccentColorCard& card = make();
    // A readable colour that is not in the palette is respected: no ring and no name, rather than
    // the nearest preset.
    EXPECT_TRUE(selectedSwatches(card).empty());
    EXPECT_FALSE(card.selectedName()->isVisible());
    expectTextsFit(card);
    saveViewImage(renderOnWindow(card), QStringLiteral("AccentColorCard"), QStringLiteral("custom"));

    // One text has five digits instead of six, one has letters that are not hexadecimal. Texts
    // that cannot be read as a colour fall back to the first swatch, and its name shows again.
    for (const char* broken : {"#12345", "#GG0000", ""}) {
        SCOPED_TRACE(broken);
        settings.edit([broken](TavrinSettings& s) { s.accentColorHex = broken; });
        EXPECT_EQ(selectedSwatches(card), std::vector<std::size_t>{0});
        EXPECT_TRUE(card.selectedName()->isVisible());
        EXPECT_EQ(card.selectedName()->text(), q(loc("color.mandarina")));
    }
    // Nothing was written back: the stored text stays as it is until a click.
    EXPECT_EQ(settings.settings().accentColorHex, "");
}

TEST_F(AccentColorCardTest, AClickRecoloursTheCardAndItsPreviewOnceTheResolverHasTheRecord) {
    AccentColorCard& card = make();
    // Kept by value, so it still holds the old colours after the click.
    const TavrinTheme before = ViewEnvironment::theme(card.preview());
    ASSERT_EQ(before.accentVivid, TavrinRGB::fromHex(0x007AFF, 1));

    AccentSwatch* red = card.swatches()[11];
    clickAt(red);
    // Advancing by zero runs what is already due without moving the clock. The new theme is worked
    // out there, and Qt's events are processed before the theme is read again.
    loop.advance(0);
    QCoreApplication::processEvents();
    const TavrinTheme after = ViewEnvironment::theme(card.preview());
    EXPECT_EQ(after.accentVivid, TavrinRGB::fromHex(0xFF3B30, 1));
    // The texts must follow the new theme, not just the swatch ring.
    EXPECT_EQ(card.selectedName()->color(), after.accentText());
    EXPECT_EQ(card.preview()->liveText()->color(), after.accentText());

    // The sample button is filled with the accent now in force.
    TavrinPrimaryButton* button = card.preview()->button();
    const QImage face = tavrin::testing::renderWidget(*button);
    // Samples 4 points in from the left edge at half height, to read the fill rather than the
    // title.
    EXPECT_TRUE(colorsClose(colorAt(face, {4, face.height() / 2}), toQColor(button->face().fill), 6));
    // Compared with the old accent as well as the new one: the picture alone would match a button
    // that had kept its former fill.
    EXPECT_NE(button->face().fill, before.accent());
    EXPECT_EQ(button->face().fill, after.accent());
}

TEST_F(AccentColorCardTest, ThePreviewsSwitchFlipsAloneAndItsButtonTakesNoClick) {
    AccentColorCard& card = make();
    AccentLivePreview& preview = *card.preview();
    int presses = 0;
    // Gives the button an action on purpose, so a click that got through would be counted.
    preview.button()->setAction([&presses] { ++presses; });
    clickAt(preview.button());
    EXPECT_EQ(presses, 0);

    ASSERT_TRUE(preview.sampleOn());
    clickAt(preview.sampleSwitch());
    EXPECT_FALSE(preview.sampleOn());
    // The sample switch changes its own state and leaves the settings alone.
    EXPECT_EQ(writes, 0);

    // Decoration: nothing of it reaches assistive tools or the keyboard.
    QAccessibleInterface* element = accessible(&preview);
    // The preview is hidden from assistive tools as a whole and reports no children, so its button
    // and switch cannot be reached one by one either. NoFocus keeps both out of the Tab order.
    EXPECT_TRUE(element->state().invisible);
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_EQ(preview.button()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(preview.sampleSwitch()->focusPolicy(), Qt::NoFocus);
}

} // namespace
