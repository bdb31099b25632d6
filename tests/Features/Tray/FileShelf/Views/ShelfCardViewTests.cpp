/*
 * Builds whole shelf cards and checks their drawing, layout, hover motion, text and the way input
 * reaches the owner's callbacks. Most cards come from makeCard(), which wires three callbacks to
 * counters, so a click is judged by which number went up. Drawing is checked by sampling pixels of
 * a rendered card against colours worked out from the theme. Hover runs on the stage's loop, so a
 * test either switches it without animation or advances that loop itself.
 */
#include "Features/Tray/FileShelf/Views/ShelfCardView.h"

#include "Features/Tray/FileShelf/ViewModels/MultiFileDragHost.h"
#include "Features/Tray/FileShelf/Views/FileThumbnailView.h"
#include "Features/Tray/FileShelf/Views/FileTypeBadgeView.h"
#include "Features/Tray/FileShelf/Views/MultiFileDragHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "ShelfCardViewStage.h"
#include "Support/ViewRendering.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shelfcardtest::ShelfCardViewStage;
using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;

// `top` drawn over `bottom`, as the painter composes them.
QColor over(const QColor& top, const QColor& bottom) {
    // The alpha of the result: what the top covers, plus what the bottom adds through the rest. A
    // half-opaque top on an opaque bottom gives 0.5 + 1 * 0.5 = 1.
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    // Both colours are fully transparent, and the channels below would divide by zero.
    if (a == 0) {
        return Qt::transparent;
    }
    // Each channel is weighted by its colour's share and divided by the resulting alpha, because
    // QColor holds channels that aren't multiplied by alpha. Half-opaque white on opaque black
    // gives (1 * 0.5 + 0) / 1 = 0.5.
    auto channel = [&](double t, double b) {
        return (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a;
    };
    return QColor::fromRgbF(static_cast<float>(channel(top.redF(), bottom.redF())),
                            static_cast<float>(channel(top.greenF(), bottom.greenF())),
                            static_cast<float>(channel(top.blueF(), bottom.blueF())), static_cast<float>(a));
}

// Counts the calls of a card's callbacks, so a test can also see that a click did not reach a
// second one.
struct Counters {
    int toggles = 0;
    int previews = 0;
    int removals = 0;
};

// The card keeps references to the counters, which must outlive it. The three counting callbacks
// have the same shape, so swapping them would still compile: the order is toggle, preview, remove.
// The selection is empty here.
std::unique_ptr<ShelfCardView> makeCard(const FileShelfItem& item, bool selected, Counters& counters,
                                        QSize size = {116, 110}) {
    return std::make_unique<ShelfCardView>(
        item, selected, [&counters] { ++counters.toggles; }, [&counters] { ++counters.previews; },
        [&counters] { ++counters.removals; }, [] { return std::vector<std::filesystem::path>{}; }, size);
}

class ShelfCardViewTest : public ::testing::Test {
protected:
    // The tests hold their cards as locals, so the cards are gone before the stage and the
    // counters.
    ShelfCardViewStage stage;
    Counters counters;
};

TEST_F(ShelfCardViewTest, EachStateDrawsItsFillBorderAndControls) {
    struct Case {
        const char* state;
        bool selected;
        bool hovered;
        bool increaseContrast;
    };
    for (const Case& c : {
             Case{"idle", false, false, false},
             Case{"idle-contrast", false, false, true},
             Case{"hovered", false, true, false},
             Case{"selected", true, false, false},
             Case{"selected-hovered", true, true, false},
         }) {
        TavrinTheme theme = TavrinTheme::dark();
        theme.increaseContrast = c.increaseContrast;
        auto card = makeCard(ShelfCardViewStage::item("/tmp/notes.markdown"), c.selected, counters);
        ViewEnvironment::setTheme(card.get(), theme);
        // Without animation the card is in its final state at once, and the loop needn't advance
        // before drawing.
        card->setHovered(c.hovered, /*animated=*/false);
        const QImage image = tavrin::testing::renderWidget(*card);
        tavrin::testing::saveViewImage(image, QStringLiteral("ShelfCardView"), QString::fromLatin1(c.state));

        ASSERT_EQ(image.size(), QSize(116, 110)) << c.state;
        // 8 points of margin on each side leave 116 - 16 = 100 in width; 54 points of the height
        // go to the margin and the text.
        EXPECT_EQ(card->thumbnailView()->geometry(), QRect(8, 8, 100, 56)) << c.state;

        // Only hovering raises the fill; a selection leaves it as it is.
        const QColor fill = toQColor(c.hovered ? theme.cardRaised() : theme.card());
        // Selection comes first: a card both selected and hovered has the accent border. Otherwise
        // hovering or increased contrast gives the strong line.
        const QColor border =
            toQColor(c.selected ? theme.accent()
                                : (c.hovered || c.increaseContrast ? theme.strongLine() : theme.hairline()));
        // This point lies right of the thumbnail, which ends at x = 107, and inside even a 2-point
        // border.
        EXPECT_TRUE(colorsClose(colorAt(image, {112, 60}), fill)) << c.state;
        // Halfway down the left edge, away from the corners. The border is composed with the fill,
        // so a translucent line compares correctly too.
        EXPECT_TRUE(colorsClose(colorAt(image, {0, 55}), over(border, fill)))
            << c.state << " " << colorAt(image, {0, 55}).name(QColor::HexArgb).toStdString() << " "
            << over(border, fill).name(QColor::HexArgb).toStdString();
        // A selection's border is 2 points wide, any other 1.
        EXPECT_EQ(colorsClose(colorAt(image, {1, 55}), over(border, fill)), c.selected) << c.state;
        EXPECT_EQ(card->border().second, c.selected ? 2.0 : 1.0) << c.state;

        EXPECT_EQ(card->checkmarkOpacity(), c.selected || c.hovered ? 1.0 : 0.0) << c.state;
        // Hovering makes the mark visible but must not check it.
        EXPECT_EQ(card->checkmark()->state(),
                  c.selected ? TavrinCheckbox::Mark::on : TavrinCheckbox::Mark::off);
        EXPECT_EQ(card->removeButton() != nullptr, c.hovered) << c.state;
        // The remove button's cross is drawn where the button sits.
        EXPECT_EQ(colorsClose(colorAt(image, {93, 22}), toQColor(theme.textPrimary()), 60), c.hovered)
            << c.state;
        // The button exists only while hovered, so its place can't be checked in the other states.
        if (card->removeButton() != nullptr) {
            // In the thumbnail's top right corner, 5 points in.
            EXPECT_EQ(card->removeButton()->geometry().topRight(), QPoint(102, 13)) << c.state;
            // 18 points ending at x = 102 span 85 to 102, and 13 to 30 downwards, so the pixel
            // sampled for the cross at {93, 22} is in the button's middle.
            EXPECT_EQ(card->removeButton()->size(), QSize(18, 18));
        }
        EXPECT_EQ(card->sizeLabel()->palette().color(QPalette::WindowText),
                  toQColor(c.increaseContrast ? theme.textSecondary() : theme.textTertiary()))
            << c.state;

        // The badge sits 5 points in from the thumbnail's lower right corner.
        ASSERT_NE(card->badge(), nullptr);
        // The badge keeps five letters of the extension, in capitals: "markdown" becomes "MARKD".
        EXPECT_EQ(card->badge()->text(), QStringLiteral("MARKD"));
        // The thumbnail's last pixel is at {107, 63}, and 5 points in from there is {102, 58}.
        EXPECT_EQ(card->badge()->geometry().bottomRight(), QPoint(102, 58));
        EXPECT_EQ(card->badge()->height(), 15);
    }
}

TEST_F(ShelfCardViewTest, HoverEasesInOverTheHoverMotionAndBack) {
    auto card = makeCard(ShelfCardViewStage::item("/tmp/a.txt"), false, counters);
    card->show();
    card->setHovered(true);
    // Nothing moves until the loop advances, yet the remove button is there at once.
    EXPECT_EQ(card->hoverProgress(), 0.0);
    EXPECT_NE(card->removeButton(), nullptr);
    // Stops partway, where the progress must lie strictly between its ends; the next step goes
    // past the end of the motion.
    stage.loop.advance(0.075);
    EXPECT_GT(card->hoverProgress(), 0.0);
    EXPECT_LT(card->hoverProgress(), 1.0);
    stage.loop.advance(0.2);
    EXPECT_EQ(card->hoverProgress(), 1.0);
    EXPECT_EQ(card->fill(), toQColor(TavrinTheme::dark().cardRaised()));
    card->setHovered(false);
    // The button goes at once as well, while the check mark needs the loop to fade out.
    EXPECT_EQ(card->removeButton(), nullptr);
    stage.loop.advance(0.3);
    EXPECT_EQ(card->checkmarkOpacity(), 0.0);
}

TEST_F(ShelfCardViewTest, SizesFollowTheCardAndNoExtensionShowsNoBadge) {
    auto card = makeCard(ShelfCardViewStage::item("/tmp/README"), false, counters, {168, 150});
    EXPECT_EQ(card->size(), QSize(168, 150));
    // The same margins as on the small card: 168 - 16 = 152 and 150 - 54 = 96.
    EXPECT_EQ(card->thumbnailView()->geometry(), QRect(8, 8, 152, 96));
    EXPECT_EQ(card->badge(), nullptr);
    // The badge must also appear when an existing card gets another item, not only on
    // construction.
    card->setItem(ShelfCardViewStage::item("/tmp/README.md"));
    ASSERT_NE(card->badge(), nullptr);
    EXPECT_EQ(card->badge()->text(), QStringLiteral("MD"));
}

TEST_F(ShelfCardViewTest, FileNamesAreShownLetterForLetter) {
    const std::string markup = "<b>bold<br><img src=x>.txt";
    auto card = makeCard(ShelfCardViewStage::item("/tmp/" + markup), false, counters);
    // A QLabel left to guess would render this name as rich text.
    EXPECT_EQ(card->nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(card->sizeLabel()->textFormat(), Qt::PlainText);
    // Qt tooltips guess at rich text too, so the comparison uses the text as shown and not the
    // string that was set.
    EXPECT_EQ(tavrin::testing::toolTipAsShown(card->toolTip()), QString::fromStdString(markup));
    const QImage image = tavrin::testing::renderWidget(*card);
    tavrin::testing::saveViewImage(image, QStringLiteral("ShelfCardView"), QStringLiteral("markup-name"));

    // A long name loses its middle, never its start or its extension.
    const std::string longName = "quarterly-report-with-a-name-far-too-long-for-any-card.pdf";
    card->setItem(ShelfCardViewStage::item("/tmp/" + longName));
    const QString shown = card->nameLabel()->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("quar"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".pdf"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // 100 is the width between the card's margins, so the shortened name has to fit without being
    // clipped.
    EXPECT_LE(card->nameLabel()->fontMetrics().horizontalAdvance(shown), 100);
    EXPECT_EQ(card->sizeLabel()->text(), QStringLiteral("12 KB"));
}

// Linux lets a file name hold any byte but the slash and NUL.
TEST_F(ShelfCardViewTest, ANameWithLineBreaksStaysOnOneLineAboveItsSize) {
    // The reference for the layout: each odd name below must be placed exactly like this one.
    auto plain = makeCard(ShelfCardViewStage::item("/tmp/two lines.pdf"), false, counters);
    plain->show();
    QApplication::processEvents();
    // The escaped bytes are the UTF-8 forms of U+2028, the line separator, and U+0085, a control
    // character that breaks lines.
    for (const char* name : {"two\nlines.pdf", "two\r\nlines.pdf", "two\tlines.pdf",
                             "two\xE2\x80\xA8lines.pdf", "two\xC2\x85lines.pdf", "\n\n\ntwo lines.pdf"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        auto card = makeCard(ShelfCardViewStage::item(std::string("/tmp/") + name), false, counters);
        card->show();
        QApplication::processEvents();
        const QString shown = card->nameLabel()->text();
        for (const QChar c : shown) {
            // The line separator is tested by itself because it isn't in the control category.
            EXPECT_FALSE(c.category() == QChar::Other_Control || c == QChar::LineSeparator)
                << static_cast<int>(c.unicode());
        }
        // A break becomes a single space, "\r\n" included. The last name starts with breaks, so
        // the text is searched and not compared whole.
        EXPECT_TRUE(shown.contains(QStringLiteral("two lines.pdf"))) << shown.toStdString();
        // Laid out as the plain name is: one line, with the size line under it inside the card.
        EXPECT_EQ(card->nameLabel()->geometry(), plain->nameLabel()->geometry());
        EXPECT_EQ(card->sizeLabel()->geometry(), plain->sizeLabel()->geometry());
        EXPECT_FALSE(tavrin::testing::toolTipAsShown(card->toolTip()).contains(QLatin1Char('\n')));
        EXPECT_FALSE(card->accessibleName().contains(QLatin1Char('\n')));
    }
}

TEST_F(ShelfCardViewTest, ClicksReachTheCheckMarkTheRemoveButtonAndTheHost) {
    auto card = makeCard(ShelfCardViewStage::item("/tmp/a.pdf"), false, counters);
    card->show();
    // Hovering creates the remove button that is clicked further down.
    card->setHovered(true, false);

    // Over the card face the host takes the click: one toggle.
    QTest::mouseClick(card->dragHost(), Qt::LeftButton, {}, QPoint(58, 40));
    EXPECT_EQ(counters.toggles, 1);
    // A press that wanders less than four points is still a click.
    QTest::mousePress(card->dragHost(), Qt::LeftButton, {}, QPoint(58, 40));
    // 3 across and 2 down is a distance of about 3.6, just under the four points.
    QTest::mouseRelease(card->dragHost(), Qt::LeftButton, {}, QPoint(61, 42));
    EXPECT_EQ(counters.toggles, 2);

    QTest::mouseClick(card->checkmark(), Qt::LeftButton, {}, card->checkmark()->rect().center());
    // The check mark calls the same callback as the card face, and one click must count once.
    EXPECT_EQ(counters.toggles, 3);
    ASSERT_NE(card->removeButton(), nullptr);
    QTest::mouseClick(card->removeButton(), Qt::LeftButton, {}, card->removeButton()->rect().center());
    EXPECT_EQ(counters.removals, 1);
    // The remove button lies over the card face, so its click must not toggle the selection as
    // well.
    EXPECT_EQ(counters.toggles, 3);

    // Space previews, as the menu's key says.
    QTest::keyClick(card->dragHost(), Qt::Key_Space);
    EXPECT_EQ(counters.previews, 1);
}

TEST_F(ShelfCardViewTest, TheHostHoldsTheCardsEntryAndTheOwnersCallbacks) {
    // The card asks for this list through its callback; it names two files although the card
    // stands for one.
    std::vector<std::filesystem::path> selection{"/tmp/a.pdf", "/tmp/b.pdf"};
    ShelfCardView card(
        ShelfCardViewStage::item("/tmp/a.pdf", "A"), true, [this] { ++counters.toggles; }, [] {},
        [this] { ++counters.removals; }, [&selection] { return selection; }, {116, 110});
    auto& host = card.dragHost()->host();
    // Has to stop the test on failure, since the entry is read right after.
    ASSERT_TRUE(host.currentItem);
    EXPECT_EQ(host.currentItem->id, "A");
    host.perform(ShelfCardMenu::Action::remove);
    EXPECT_EQ(counters.removals, 1);
    host.mouseDown({0, 0});
    // A pull of 20 points is well past a click, so a drag begins, and it carries the whole
    // selection and not just this card's file.
    EXPECT_EQ(host.mouseDragged({0, 20}).urls, selection);
    card.setItem(ShelfCardViewStage::item("/tmp/c.pdf", "C"));
    // The same host is kept when the item changes, so the reference taken above sees the new
    // entry.
    EXPECT_EQ(host.currentItem->id, "C");
}

} // namespace
