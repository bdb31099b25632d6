/*
 * Builds real chips under the shared `host` widget and checks the four things a caller relies on:
 * size, colours, clicks and behaviour in a row. Sizes are compared with font metrics measured
 * here, colours with pixels of rendered images. Theme and text scale are set on `host`, from where
 * the chips pick them up, and `runs` counts how often a chip's action fired.
 */
#include "ButtonViewTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinChip.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <cmath>

namespace {

using namespace tavrin::testing;

class TavrinChipViewTests : public ButtonViewTest {
protected:
    // Rounds the fractional text advance up to a whole pixel, so that the expected width never
    // cuts into the last glyph.
    double titleWidth(const QString& title, const TavrinTextStyle& style, double scale = 1) {
        return std::ceil(QFontMetricsF(TavrinFont::font(style, scale)).horizontalAdvance(title));
    }
    int runs = 0;
};

TEST_F(TavrinChipViewTests, TheChipIsItsContentPlusTheInsetsAndAlways28High) {
    TavrinChip plain(QStringLiteral("Todas"), std::nullopt, false, {}, &host);
    // The insets add up to 22 across both sides, so a title measuring 40 would give a 62 by 28
    // chip.
    EXPECT_EQ(
        plain.sizeHint(),
        QSize(static_cast<int>(titleWidth(QStringLiteral("Todas"), TavrinTextStyle::callout)) + 22, 28));
    EXPECT_EQ(plain.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // A count of 0 is still a count and gets shown; only `std::nullopt` leaves it out.
    TavrinChip zero(QStringLiteral("Todas"), 0, false, {}, &host);
    EXPECT_EQ(zero.countText(), QStringLiteral("0"));
    EXPECT_GT(zero.sizeHint().width(), plain.sizeHint().width() + 6);
    EXPECT_EQ(zero.accessibleName(), QStringLiteral("Todas 0"));

    // Turning it on takes the strong title, which is wider.
    TavrinChip growing(QStringLiteral("Recientes"), 12, false, {}, &host);
    const int offWidth = growing.sizeHint().width();
    growing.setOn(true);
    EXPECT_GE(growing.sizeHint().width(), offWidth);

    ViewEnvironment::setTextScale(&host, 1.2);
    EXPECT_GT(growing.sizeHint().width(), offWidth);
    EXPECT_EQ(growing.sizeHint().height(), 28);
}

TEST_F(TavrinChipViewTests, OnAndOffColours) {
    const TavrinTheme theme = opaqueTheme();
    ViewEnvironment::setTheme(&host, theme);
    TavrinChip chip(QStringLiteral("Imágenes"), 4, false, {}, &host);
    const QImage off = render(chip);
    saveViewImage(off, QStringLiteral("TavrinChip"), QStringLiteral("off"));
    const int mid = off.height() / 2;
    // Six pixels in lies on the fill before the title; row 0 at mid-width lies on the border line.
    EXPECT_TRUE(near(colorAt(off, {6, mid}), theme.control()));
    EXPECT_TRUE(near(colorAt(off, {off.width() / 2, 0}), theme.hairline(), 40));

    chip.setOn(true);
    const QImage on = render(chip);
    saveViewImage(on, QStringLiteral("TavrinChip"), QStringLiteral("on"));
    // The accent-soft fill reaches the edge: no border is drawn.
    const QColor edge = colorAt(on, {on.width() / 2, 0});
    const QColor inside = colorAt(on, {8, on.height() / 2});
    EXPECT_TRUE(near(inside, theme.accentSoft(), 4));
    EXPECT_TRUE(colorsClose(edge, inside, 12));
}

TEST_F(TavrinChipViewTests, AClickRunsTheActionOnceAndLeavesTheStateToTheCaller) {
    TavrinChip chip(
        QStringLiteral("Texto"), std::nullopt, false, [this] { ++runs; }, &host);
    chip.resize(chip.sizeHint());
    // The capsule's left end has a radius of 14 around (14, 14). At mid-height, x = 3 is inside,
    // while (0, 0) is about 19.8 from that centre and so outside.
    click(chip, {3, 14});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(chip.isOn());
    key(chip, Qt::Key_Space);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(chip.isOn());
    // Outside the capsule's rounded end nothing happens.
    click(chip, {0, 0});
    EXPECT_EQ(runs, 2);

    chip.setOn(true);
    EXPECT_TRUE(chip.isChecked());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checked);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Texto"));
}

TEST_F(TavrinChipViewTests, ChipsInARowMakeRoomWhenOneTurnsOn) {
    auto* layout = new QHBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* first = new TavrinChip(QStringLiteral("Mensajes largos"), 3, false, {}, &host);
    auto* second = new TavrinChip(QStringLiteral("Enlaces"), std::nullopt, false, {}, &host);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    host.show();
    layout->activate();
    const int before = second->x();
    first->setOn(true);
    // The new size hint reaches the layout through posted events, so the loop has to run before
    // the second chip's position means anything.
    processEventsUntil([&] { return second->x() != before; }, 1000);
    layout->activate();
    // The 6 is the layout's spacing, so the second chip starts right after the wider first one.
    EXPECT_EQ(second->x(), first->x() + first->sizeHint().width() + 6);
    EXPECT_EQ(first->height(), 28);
    const QImage row = renderWidget(host, QSize(300, 28));
    saveViewImage(row, QStringLiteral("TavrinChip"), QStringLiteral("row"));
}

} // namespace
