// The clipboard page's pieces drawn offscreen: group headers, chips, the
// search box, kind tiles, text rows and the preview pane.
#include "ClipboardPageTestStage.h"
#include "Features/Clipboard/Views/ClipboardPagePieces.h"
#include "Features/Clipboard/Views/ClipboardPreviewPane.h"
#include "Features/Clipboard/Views/ClipboardTextRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tavrin::testing::colorAt;
using tavrin::testing::colorsClose;
using tavrin::testing::renderWidget;
using tavrin::testing::saveViewImage;

// Every piece is built as a local with the host as its parent. It is destroyed at the end of the
// test body, before the host, so the host never tries to delete a widget that lives on the stack.
class ClipboardPagePiecesViewTests : public ::testing::Test, protected clipboardviewtest::ClipboardPageStage {
protected:
    // The theme and the window flag are set on the host before a piece is built under it. Expected
    // colours in the tests are read from the same dark theme, so changing it here means changing
    // them too.
    void SetUp() override {
        ViewEnvironment::setTheme(&host, TavrinTheme::dark());
        ViewEnvironment::setIsWindow(&host, true);
    }
    // The age is in seconds back from the manual clock, so texts such as "3 minutes" do not depend
    // on real time. All entries share one id, which is fine while each is handed straight to a
    // widget and not stored in the service.
    TextItem entry(const std::string& content, TextContentType type, bool pinned = false, double age = 90) {
        return TextItem("11111111-1111-1111-1111-111111111111", content, clock.now() - age, pinned, type);
    }

    QWidget host;
};

TEST_F(ClipboardPagePiecesViewTests, GroupHeaderShowsTheTitleAndAPinOnlyForPinned) {
    ClipboardGroupHeader pinned(ClipboardGroup{ClipboardGroup::Kind::pinned, {}}, &host);
    ClipboardGroupHeader today(ClipboardGroup{ClipboardGroup::Kind::today, {}}, &host);
    EXPECT_EQ(pinned.title(), QStringLiteral("Pinned"));
    EXPECT_NE(pinned.pinMark(), nullptr);
    EXPECT_EQ(today.title(), QStringLiteral("Today"));
    // A group that is not pinned has no pin widget at all, not a hidden one.
    EXPECT_EQ(today.pinMark(), nullptr);
    EXPECT_EQ(pinned.pinMark()->color(), toQColor(TavrinTheme::dark().textTertiary()));
    const QImage image = renderWidget(pinned, QSize(240, pinned.sizeHint().height()));
    saveViewImage(image, QStringLiteral("ClipboardGroupHeader"), QStringLiteral("pinned"));
    // 10 above, 4 below the caption.
    EXPECT_GE(pinned.sizeHint().height(), 24);
}

TEST_F(ClipboardPagePiecesViewTests, FilterChipShowsItsCountAndReportsClicks) {
    int clicks = 0;
    // The chip starts switched on. If it toggled itself on a click, the last check would find it
    // off.
    ClipboardFilterChip chip(
        ClipboardFilter::links, 0, true, [&] { ++clicks; }, &host);
    EXPECT_EQ(chip.chip()->title(), QStringLiteral("Links"));
    EXPECT_EQ(chip.chip()->count(), 0) << "a zero count still shows";
    EXPECT_TRUE(chip.chip()->isOn());
    chip.chip()->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(chip.chip()->isOn()) << "only the caller turns a chip on or off";
}

TEST_F(ClipboardPagePiecesViewTests, SearchBoxShowsTheHintOrTheClearButtonNeverBoth) {
    int cleared = 0;
    auto* field = new QLineEdit;
    // The first flag is the active look, the second asks for the shortcut hint, and the callback
    // asks for a clear button. Both accessories are requested here to see which one wins.
    ClipboardSearchBox box(
        false, true, [&] { ++cleared; }, field, &host);
    box.resize(320, 36);
    EXPECT_EQ(box.height(), 36);
    EXPECT_NE(box.shortcutHint(), nullptr) << "given both, the hint wins";
    EXPECT_EQ(box.clearButton(), nullptr);
    EXPECT_EQ(ClipboardSearchBox::shortcutText(), QStringLiteral("Ctrl+F"));
    // Walks the accessible tree from the box and keeps the names that mention Ctrl; none may be
    // left, although the hint is drawn.
    EXPECT_TRUE(clipboardviewtest::readAloud(&box).filter(QStringLiteral("Ctrl")).isEmpty())
        << "the hint is hidden from screen readers";
    saveViewImage(renderWidget(box), QStringLiteral("ClipboardSearchBox"), QStringLiteral("hint"));

    // Replaces the accessory in place: without the hint, the callback alone brings up the clear
    // button.
    box.setAccessory(false, [&] { ++cleared; });
    ASSERT_NE(box.clearButton(), nullptr);
    EXPECT_EQ(box.shortcutHint(), nullptr);
    EXPECT_EQ(box.clearButton()->accessibleName(), QString::fromStdString(loc("common.clearText")));
    box.clearButton()->click();
    EXPECT_EQ(cleared, 1);

    // An empty callback and no hint leave the box with neither accessory, which is also the state
    // both border images are taken in.
    box.setAccessory(false, {});
    EXPECT_EQ(box.clearButton(), nullptr);
    EXPECT_EQ(box.shortcutHint(), nullptr);

    // The border: hairline at rest, the accent at 55 % while active.
    const QImage rest = renderWidget(box);
    // Only the active flag changes between the two images, so a difference at the edge comes from
    // the border. The point (160, 0) is the middle of the top edge of a 320 wide box, away from
    // the corners.
    box.setActive(true);
    const QImage active = renderWidget(box);
    saveViewImage(active, QStringLiteral("ClipboardSearchBox"), QStringLiteral("active"));
    TavrinRGB accent = TavrinTheme::dark().accent();
    accent.alpha *= 0.55;
    EXPECT_FALSE(colorsClose(colorAt(rest, QPoint(160, 0)), colorAt(active, QPoint(160, 0))));
    QColor edge = colorAt(active, QPoint(160, 0));
    // Alpha is set to full on both colours because only hue and saturation are compared below. The
    // exact colour would depend on what lies under the border.
    edge.setAlpha(255);
    QColor accentOpaque = toQColor(accent);
    accentOpaque.setAlpha(255);
    // Blended over the card, the edge keeps the accent's hue.
    EXPECT_NEAR(edge.hsvHue(), accentOpaque.hsvHue(), 10)
        << edge.name().toStdString() << " vs " << accentOpaque.name().toStdString();
    // A grey has no meaningful hue, so the hue check needs a clearly coloured edge beside it.
    // Saturation runs from 0 to 255.
    EXPECT_GT(edge.hsvSaturation(), 100);
}

TEST_F(ClipboardPagePiecesViewTests, TypeTileIsASwatchForColoursAndASymbolOtherwise) {
    // The space and the line break around the code are part of the stored text, so the tile has to
    // trim them before it can read the colour.
    ClipboardTypeTile colour(entry(" #FF0000\n", TextContentType::hexColor), 30, &host);
    ASSERT_TRUE(colour.swatchColor());
    EXPECT_EQ(colour.iconTile(), nullptr);
    const QImage swatch = renderWidget(colour);
    saveViewImage(swatch, QStringLiteral("ClipboardTypeTile"), QStringLiteral("color"));
    EXPECT_EQ(swatch.size(), QSize(30, 30));
    // The centre shows the copied colour itself, while the top edge in the next check belongs to
    // the border and must differ from it.
    EXPECT_TRUE(colorsClose(colorAt(swatch, QPoint(15, 15)), QColor(255, 0, 0)));
    EXPECT_FALSE(colorsClose(colorAt(swatch, QPoint(15, 0)), QColor(255, 0, 0))) << "a strong-line border";

    ClipboardTypeTile link(entry("https://a.com", TextContentType::url, true), 30, &host);
    ASSERT_NE(link.iconTile(), nullptr);
    EXPECT_EQ(link.iconTile()->systemImage(), QStringLiteral("link"));
    EXPECT_TRUE(link.iconTile()->isSelected()) << "pinned: the selected look";
    // Same tile without the pin: the symbol follows the content type, the selected look follows
    // only the pin.
    ClipboardTypeTile code(entry("let a = 1", TextContentType::codeOrScript), 30, &host);
    EXPECT_EQ(code.iconTile()->systemImage(), QStringLiteral("curlybraces"));
    EXPECT_FALSE(code.iconTile()->isSelected());
}

TEST_F(ClipboardPagePiecesViewTests, RowShowsItsAgeAtRestAndItsButtonsWhenHoveredOrSelected) {
    int selects = 0;
    int copies = 0;
    int pins = 0;
    int deletes = 0;
    // 3 * 60 seconds of age give "3 minutes". The text has 12 + 1 + 5 + 1 + 5 = 24 characters,
    // line breaks included, which is the count the meta line shows.
    ClipboardTextRow row(
        entry("<b>three</b>\nshort\nlines", TextContentType::plain, false, 3 * 60), false, [&] { ++selects; },
        [&] { ++copies; }, [&] { ++pins; }, [&] { ++deletes; }, &host);
    // The height depends on the width, so the row is asked for it before it is resized.
    row.resize(460, row.heightForWidth(460));
    EXPECT_GE(row.height(), 50);
    EXPECT_EQ(row.previewText(), QStringLiteral("<b>three</b>\nshort\nlines")) << "markup shows as written";
    // The cast relies on a plain text entry being previewed by a PlainTextBlock. Its three source
    // lines are laid out at a width of 200 and come back as two.
    const QStringList shown = static_cast<PlainTextBlock*>(row.previewWidget())->lines(200);
    ASSERT_EQ(shown.size(), 2) << "two lines at most, cut with an ellipsis";
    EXPECT_EQ(shown.front(), QStringLiteral("<b>three</b>"));
    EXPECT_EQ(row.metaText(), QStringLiteral("Text \u00B7 24 characters"));
    EXPECT_EQ(row.ageText(), QString::fromStdString(loc("clipboard.time.minutes", std::int64_t{3})));
    EXPECT_FALSE(row.showsActions());
    // The row itself is never shown, so isVisible would be false for its children in either state.
    // isVisibleTo asks whether the button would show if the row did.
    EXPECT_FALSE(row.actionButtons()[0]->isVisibleTo(&row));
    const QImage rest = renderWidget(row);
    saveViewImage(rest, QStringLiteral("ClipboardTextRow"), QStringLiteral("rest"));

    row.setHovered(true);
    EXPECT_TRUE(row.actionButtons()[0]->isVisibleTo(&row));
    const QImage hovered = renderWidget(row);
    saveViewImage(hovered, QStringLiteral("ClipboardTextRow"), QStringLiteral("hovered"));
    // The point is halfway across and 3 pixels down, in the row's fill above the text. The last
    // argument allows a small difference per colour.
    EXPECT_TRUE(colorsClose(colorAt(hovered, QPoint(230, 3)), toQColor(TavrinTheme::dark().hoverFill()), 6));

    // The same item is set again, now as selected, while the pointer state stays on. This makes
    // both fills compete for the background.
    row.setItem(row.item(), true);
    settle();
    const QImage selected = renderWidget(row);
    saveViewImage(selected, QStringLiteral("ClipboardTextRow"), QStringLiteral("selected-hovered"));
    EXPECT_TRUE(colorsClose(colorAt(selected, QPoint(230, 3)), toQColor(TavrinTheme::dark().controlOn()), 6))
        << "selection wins over hover";

    // A click selects at once; a double click copies.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(200, row.height() / 2));
    EXPECT_EQ(selects, 1);
    // A simulated double click also carries ordinary presses and releases, so the number of
    // selections is checked before it and not after.
    QTest::mouseDClick(&row, Qt::LeftButton, {}, QPoint(200, row.height() / 2));
    EXPECT_EQ(copies, 1);
    // The order of the buttons matters here: index 1 is the pin and index 2 deletes. Each is
    // clicked once and must raise only its own counter.
    const auto buttons = row.actionButtons();
    EXPECT_EQ(buttons[1]->systemImage(), QStringLiteral("pin"));
    EXPECT_EQ(buttons[1]->label(), QStringLiteral("Pin"));
    buttons[1]->click();
    buttons[2]->click();
    EXPECT_EQ(pins, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(buttons[2]->isDestructive());

    // The screen reader's copy action.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(spoken, nullptr);
    // The selected state was set through setItem above, and a screen reader has to hear it as well
    // as see the fill.
    EXPECT_TRUE(spoken->state().selected);
    ASSERT_NE(spoken->actionInterface(), nullptr);
    // Runs the action by its English name. It ends in the same callback as the double click, so
    // the counter goes from 1 to 2.
    spoken->actionInterface()->doAction(QStringLiteral("Copy"));
    EXPECT_EQ(copies, 2);
}

TEST_F(ClipboardPagePiecesViewTests, PinningFromTheRowClearsItsHoverAtOnce) {
    TextItem item = entry("https://Example.com/path?q=1", TextContentType::url);
    // The callbacks may be empty because nothing is clicked in this test; the pin arrives as a
    // changed item, the way it would after the caller had stored it.
    ClipboardTextRow row(item, false, {}, {}, {}, {}, &host);
    row.resize(460, row.heightForWidth(460));
    // The preview drops the scheme but keeps the capital in the host and the whole query.
    EXPECT_EQ(row.previewText(), QStringLiteral("Example.com/path?q=1"));
    row.setHovered(true);
    item.isPinned = true;
    // The id is unchanged and only the pin differs, and that is enough to end the hover. Otherwise
    // the row would keep showing its buttons after it was pinned.
    row.setItem(item, false);
    settle();
    EXPECT_FALSE(row.isHovered());
    EXPECT_FALSE(row.showsActions());
    EXPECT_EQ(row.actionButtons()[1]->systemImage(), QStringLiteral("pin.fill"));
    EXPECT_TRUE(row.actionButtons()[1]->isActive());
    EXPECT_EQ(row.actionButtons()[1]->label(), QStringLiteral("Unpin"));
    saveViewImage(renderWidget(row), QStringLiteral("ClipboardTextRow"), QStringLiteral("link-pinned"));
}

TEST_F(ClipboardPagePiecesViewTests, PreviewPaneWithoutAnEntryAsksForOne) {
    ClipboardPreviewPane pane(std::nullopt, {}, {}, {}, {}, &host);
    pane.resize(280, 400);
    ASSERT_NE(pane.pickOneText(), nullptr);
    EXPECT_EQ(pane.pickOneText()->text(), QString::fromStdString(loc("clipboard.page.pickOne")));
    // Without an entry there is no text to act on, so the copy button is absent rather than
    // disabled, and the list of facts is empty.
    EXPECT_EQ(pane.copyButton(), nullptr);
    EXPECT_TRUE(pane.facts().empty());
    saveViewImage(renderWidget(pane), QStringLiteral("ClipboardPreviewPane"), QStringLiteral("none"));
}

TEST_F(ClipboardPagePiecesViewTests, PreviewPaneShowsALinkWithItsFactsAndActions) {
    std::vector<std::string> opened;
    int copies = 0;
    int pins = 0;
    int deletes = 0;
    // The leading space and the final line break count: 1 + 8 + 11 + 6 + 1 = 27 characters, and
    // the break starts a second line. Two hours of age are 7200 seconds.
    const TextItem item = entry(" HTTPS://Example.com/a?b=1\n", TextContentType::url, true, 2 * 3600);
    // The copy callback adds 1 only when the entry it receives has the expected id, so the count
    // checks the argument as well as the call.
    ClipboardPreviewPane pane(
        item, [&](const TextItem& e) { copies += e.id == item.id; }, [&](const TextItem&) { ++pins; },
        [&](const TextItem&) { ++deletes; }, [&](const std::string& url) { opened.push_back(url); }, &host);
    pane.resize(280, 520);
    EXPECT_EQ(pane.headerLabel(), QStringLiteral("Link"));
    EXPECT_TRUE(pane.showsPinnedLabel());
    EXPECT_EQ(pane.contentTexts(),
              (QStringList{QStringLiteral("Example.com"), QString::fromStdString(item.content)}))
        << "the domain as headline, the whole content as stored";
    ASSERT_EQ(pane.facts().size(), 2U);
    // Facts are pairs, and the second half is the value shown. The age comes first, the size
    // second.
    EXPECT_EQ(pane.facts()[0].second, QString::fromStdString(loc("clipboard.time.hours", std::int64_t{2})));
    EXPECT_EQ(pane.facts()[1].second, QStringLiteral("27 characters \u00B7 2 lines"));
    ASSERT_NE(pane.copyButton(), nullptr);
    EXPECT_EQ(pane.copyButton()->height(), 38);
    ASSERT_EQ(pane.actionButtons().size(), 3U);
    EXPECT_EQ(pane.actionButtons()[0]->text(), QString::fromStdString(loc("clipboard.openBrowser")));
    EXPECT_EQ(pane.actionButtons()[1]->text(), QStringLiteral("Unpin"));
    EXPECT_TRUE(pane.actionButtons()[2]->isDestructive());
    saveViewImage(renderWidget(pane), QStringLiteral("ClipboardPreviewPane"), QStringLiteral("url"));

    pane.copyButton()->click();
    // Clicks open, pin and delete in turn. Since each counter must end at 1, a button wired to the
    // wrong callback would show up.
    for (auto* button : pane.actionButtons()) {
        button->click();
    }
    EXPECT_EQ(copies, 1);
    // The address is trimmed before it is opened, yet its capitals stay as copied. The scheme is
    // accepted although it is written in capitals.
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://Example.com/a?b=1"}));
    EXPECT_EQ(pins, 1);
    EXPECT_EQ(deletes, 1);
}

TEST_F(ClipboardPagePiecesViewTests, PreviewPaneOffersNoOpenButtonWithoutAWebAddress) {
    // The type says link, but an ftp address is not one for the browser, so the open button is
    // left out.
    ClipboardPreviewPane pane(entry("ftp://example.com/x", TextContentType::url), {}, {}, {}, {}, &host);
    pane.resize(280, 520);
    ASSERT_EQ(pane.actionButtons().size(), 2U);
    EXPECT_FALSE(pane.showsPinnedLabel());
    // With no open button the pin moves from index 1 to index 0, so code that picks a button by
    // position has to know which kind of link it has.
    EXPECT_EQ(pane.actionButtons()[0]->text(), QStringLiteral("Pin"));
    EXPECT_EQ(pane.actionButtons()[0]->width(), pane.actionButtons()[1]->width()) << "halves of the row";

    ClipboardPreviewPane colour(entry(" #00FF00 \n", TextContentType::hexColor), {}, {}, {}, {}, &host);
    colour.resize(280, 520);
    // A colour is shown trimmed, unlike a link, whose content appears exactly as stored.
    EXPECT_EQ(colour.contentTexts(), QStringList{QStringLiteral("#00FF00")});
    ASSERT_TRUE(colour.swatchColor());
    saveViewImage(renderWidget(colour), QStringLiteral("ClipboardPreviewPane"), QStringLiteral("color"));
}

TEST_F(ClipboardPagePiecesViewTests, ALongTextScrollsAndLeavesTheButtonsInView) {
    std::string longText;
    for (int i = 0; i < 200; ++i) {
        longText += "A line of copied text number " + std::to_string(i) + "\n";
    }
    ClipboardPreviewPane pane(entry(longText, TextContentType::plain), {}, {}, {}, {}, &host);
    pane.resize(280, 520);
    // The scroll range is known only after a layout pass, so the pane is shown and the posted
    // events are run before it is read.
    pane.show();
    settle();
    ASSERT_NE(pane.contentArea(), nullptr);
    EXPECT_GT(pane.contentArea()->verticalScrollBar()->maximum(), 0);
    // Takes the bottom edge of the last button and converts it to the pane's coordinates. If the
    // 200 lines pushed the buttons down instead of scrolling, this would lie below the pane.
    const QPoint buttonBottom =
        pane.actionButtons().back()->mapTo(&pane, QPoint(0, pane.actionButtons().back()->height()));
    EXPECT_LE(buttonBottom.y(), pane.height());
    saveViewImage(renderWidget(pane), QStringLiteral("ClipboardPreviewPane"), QStringLiteral("long"));
    pane.hide();
}

} // namespace
