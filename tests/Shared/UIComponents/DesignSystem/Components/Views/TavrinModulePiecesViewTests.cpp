/*
 * Checks the accent wash, module icon, module card and page card by building real widgets,
 * rendering them to images and comparing single pixels, geometry and accessibility data with
 * values worked out from the theme. The fixture gives its host widget a dark theme with an opaque
 * card fill, and widgets parented to the host take their look from there, so a test changes the
 * theme on an ancestor rather than on the widget under test. Animation runs on the loop the tests
 * advance by hand, or is skipped by switching reduced motion on before the change. Tests that read
 * layout size and show their widgets first. Most renders are also saved as pictures beside the
 * assertions.
 */
#include "ButtonViewTestSupport.h"
#include "ControlTestSupport.h"

#include "Shared/UIComponents/DesignSystem/Components/TavrinAccentWashModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinAccentWash.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"

#include <QAccessible>
#include <QPainter>

#include <memory>

namespace {

using namespace tavrin::testing;
using controltest::colourDistance;

class TavrinModulePiecesViewTests : public ButtonViewTest {
protected:
    TavrinModulePiecesViewTests() {
        theme = TavrinTheme::dark();
        // An opaque fill keeps expected pixels simple: whatever is blended over the card depends
        // on this colour alone, not on what lies behind the card.
        theme.neutrals.windowCard = {0.16, 0.16, 0.18, 1};
        ViewEnvironment::setTheme(&host, theme);
        ViewEnvironment::setIsWindow(&host, true);
    }

    // Has no parent; the callers hand it to a card as its content. The translucent background
    // keeps it from painting over the card fill that is being sampled, and the minimum size gives
    // layouts something to measure.
    static QWidget* blank(QSize size) {
        auto* widget = new QWidget;
        widget->setAttribute(Qt::WA_TranslucentBackground);
        widget->setMinimumSize(size);
        return widget;
    }

    // A picture of `widget` drawn inside `parent` (so what it casts outside
    // its own rectangle shows), over an opaque ground.
    static QImage renderIn(QWidget& parent, const TavrinRGB& ground) {
        return controltest::renderOn(parent, ground);
    }

    TavrinTheme theme;
    // Starts with motion allowed, so a test that needs the end state at once has to call set(true)
    // before it triggers the change.
    controltest::ReduceMotionSetting reduceMotion{false};
    int opened = 0;
};

TEST_F(TavrinModulePiecesViewTests, ALiveIconTakesTheAccentRingAndCastsAGlowBelowItself) {
    const TavrinRGB ground{0, 0, 0, 1};
    QWidget frame;
    frame.resize(80, 80);
    ViewEnvironment::setTheme(&frame, theme);
    auto* icon = new TavrinModuleIcon(QStringLiteral("waveform"), false, 48, &frame);
    // In the 80 by 80 frame this leaves 16 free on either side and 24 below the tile, room for a
    // glow that falls outside the icon's own rectangle.
    icon->move(16, 8);
    EXPECT_EQ(icon->size(), QSize(48, 48));
    const QImage still = renderIn(frame, ground);
    saveViewImage(still, QStringLiteral("TavrinModuleIcon"), QStringLiteral("still"));
    // Must come before setLive: with motion allowed the next render would catch the icon at the
    // start of its ease instead of fully live.
    reduceMotion.set(true);
    icon->setLive(true);
    const QImage live = renderIn(frame, ground);
    saveViewImage(live, QStringLiteral("TavrinModuleIcon"), QStringLiteral("live"));

    // The ring at the middle of the left edge.
    const QPoint ring(16, 32);
    // Only the order of the distances is asserted: going live has to bring the edge pixel nearer
    // to the ring colour than it was, which leaves room for smoothing along the edge.
    EXPECT_LT(colourDistance(colorAt(live, ring), controltest::onGround(theme.liveRing(), theme.tileTop())),
              colourDistance(colorAt(still, ring), controltest::onGround(theme.liveRing(), theme.tileTop())));
    // Below the tile: dark ground while still, the accent's glow while live.
    const QPoint below(40, 8 + 48 + 4);
    // The tile covers rows 8 to 55, so row 60 is outside it and anything but the ground there was
    // cast by the icon.
    EXPECT_TRUE(controltest::colourAt(still, below, toQColor(ground), 2));
    EXPECT_GT(colourDistance(colorAt(live, below), toQColor(ground)), 20);
    // The ground is black, with equal channels, so more red than blue can only come from the tint
    // of the glow.
    EXPECT_GT(colorAt(live, below).red(), colorAt(live, below).blue());
}

TEST_F(TavrinModulePiecesViewTests, TurningLiveEasesOverFourTenthsUnlessMotionIsReduced) {
    host.show();
    TavrinModuleIcon icon(QStringLiteral("tray"), false, 32, &host);
    icon.show();
    icon.setLive(true);
    EXPECT_TRUE(icon.frameClock().isTicking());
    loop.advance(0.2);
    // Half of the 0.4 seconds has passed. The bounds are loose on purpose: they show the value is
    // under way without tying the test to one easing curve.
    EXPECT_GT(icon.liveAmount(), 0.3);
    EXPECT_LT(icon.liveAmount(), 1);
    // Brings the total to 0.5 seconds, past the end of the ease, so the amount must be exactly 1
    // and not merely close to it.
    loop.advance(0.3);
    EXPECT_DOUBLE_EQ(icon.liveAmount(), 1);
    EXPECT_EQ(icon.look(), TavrinModuleIconStyle::look(theme, true));
    // A live icon is otherwise still: nothing ticks.
    EXPECT_FALSE(icon.frameClock().isTicking());

    // With motion reduced the new amount is there when setLive returns; the loop is not advanced
    // between the call and the checks.
    reduceMotion.set(true);
    icon.setLive(false);
    EXPECT_DOUBLE_EQ(icon.liveAmount(), 0);
    EXPECT_FALSE(icon.frameClock().isTicking());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&icon);
    ASSERT_NE(accessible, nullptr);
    // The icon is decoration to a screen reader, which gets the card's words from the title column
    // instead.
    EXPECT_TRUE(accessible->state().invisible);
}

TEST_F(TavrinModulePiecesViewTests, TheOpenButtonIsThereOnlyWithAnActionAndNamesItselfAfterTheTitle) {
    TavrinModuleCard bare(QStringLiteral("doc.on.clipboard"), QStringLiteral("Portapapeles"), {}, nullptr,
                          &host);
    // Both accessors return null when the option behind them is unset, so code using them has to
    // check first.
    EXPECT_EQ(bare.openButton(), nullptr);
    EXPECT_EQ(bare.statusBlock(), nullptr);

    TavrinModuleCard::Options options;
    options.status = QStringLiteral("12 elementos");
    // Captures the fixture, which outlives the cards local to this test, so the counter is still
    // there whenever the button calls back.
    options.onOpen = [this] { ++opened; };
    TavrinModuleCard card(QStringLiteral("doc.on.clipboard"), QStringLiteral("Portapapeles"), options,
                          blank({200, 60}), &host);
    ASSERT_NE(card.openButton(), nullptr);
    EXPECT_EQ(card.openButton()->label(), QStringLiteral("Portapapeles"));
    EXPECT_EQ(card.openButton()->accessibleName(), QStringLiteral("Portapapeles"));
    host.show();
    // At 320 wide with 16 of padding the button's right edge is 303: QRect::right() names the last
    // column inside the rectangle, hence the extra 1 in the expected value.
    card.resize(320, 160);
    card.show();
    // The button sits at the trailing edge inside the 16 of padding.
    EXPECT_EQ(card.openButton()->geometry().right(), 320 - 16 - 1);
    EXPECT_EQ(card.openButton()->height(), 28);
    click(*card.openButton());
    EXPECT_EQ(opened, 1);

    // The other options are reused as they are, so the label is the one thing that differs: an
    // explicit openLabel wins over the title.
    options.openLabel = QStringLiteral("Abrir el portapapeles");
    TavrinModuleCard labelled(QStringLiteral("doc.on.clipboard"), QStringLiteral("Portapapeles"), options,
                              nullptr, &host);
    EXPECT_EQ(labelled.openButton()->label(), QStringLiteral("Abrir el portapapeles"));
}

TEST_F(TavrinModulePiecesViewTests, TheTitleColumnIsReadAsOneElementJoiningTitleAndStatus) {
    TavrinModuleCard::Options options;
    options.status = QStringLiteral("12 elementos");
    options.onOpen = [this] { ++opened; };
    TavrinModuleCard card(QStringLiteral("doc.on.clipboard"), QStringLiteral("Portapapeles"), options,
                          blank({200, 60}), &host);
    // The column must be a widget of its own. If the title block sat directly in the card, reading
    // it as one element would swallow the open button too.
    QWidget* column = card.titleBlock()->parentWidget();
    ASSERT_NE(column, &card);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(column);
    ASSERT_NE(accessible, nullptr);
    // The title block is a child widget of the column, yet it is not reported; otherwise a reader
    // would speak the title once for the column and again for the block.
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_EQ(accessible->child(0), nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Portapapeles, 12 elementos"));
    // The same interface pointer is asked again after each status change, so the name has to
    // follow the current texts and not those present when the interface was made.
    card.setStatus(std::nullopt);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Portapapeles"));
    card.setStatus(QStringLiteral("<b>3</b> nuevos"));
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Portapapeles, <b>3</b> nuevos"));
    EXPECT_EQ(accessible->childCount(), 0);

    // The card stays a container: the column and the open button are its children.
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&card);
    // indexOfChild gives -1 for an element that is not a child, so 0 or more proves membership
    // without fixing the order.
    EXPECT_GE(whole->indexOfChild(accessible), 0);
    EXPECT_GE(whole->indexOfChild(QAccessible::queryAccessibleInterface(card.openButton())), 0);
}

TEST_F(TavrinModulePiecesViewTests, AHeroCardIsPaddedWiderAndTheContentTakesTheRest) {
    TavrinModuleCard::Options hero;
    hero.isHero = true;
    auto* content = blank({100, 40});
    TavrinModuleCard card(QStringLiteral("music.note"), QStringLiteral("Ahora suena"), hero, content, &host);
    host.show();
    card.resize(360, 200);
    card.show();
    // A hero card pads by 20: the 32 wide icon starts there and, after a gap of 10, the title
    // starts at 62.
    EXPECT_EQ(card.icon()->geometry(), QRect(20, 20, 32, 32));
    EXPECT_EQ(card.titleBlock()->mapTo(&card, QPoint(0, 0)).x(), 20 + 32 + 10);
    // The content begins below the icon row, at 20 + 32 + 10 = 62, is 360 - 2 * 20 = 320 wide and
    // fills the height down to the lower padding, 200 - 20 - 62 = 118.
    EXPECT_EQ(content->geometry(), QRect(20, 20 + 32 + 10, 320, 200 - 20 - 62));

    TavrinModuleCard plain(QStringLiteral("music.note"), QStringLiteral("Ahora suena"), {}, nullptr, &host);
    plain.resize(360, 100);
    plain.show();
    EXPECT_EQ(plain.icon()->geometry(), QRect(16, 16, 32, 32));
}

TEST_F(TavrinModulePiecesViewTests, LongTitlesStayOnOneLineAndMarkupShowsLiterally) {
    TavrinModuleCard::Options options;
    options.status = QStringLiteral("<i>Sin</i> conexión con el reproductor de música del sistema");
    TavrinModuleCard card(QStringLiteral("music.note"),
                          QStringLiteral("<b>Ahora suena</b> una canción con un título larguísimo"), options,
                          nullptr, &host);
    card.resize(220, 80);
    host.show();
    card.show();
    // Asks for the lines at the width the block really got, so the result is what is painted
    // rather than what the full text would need.
    const QStringList title = card.titleBlock()->lines(card.titleBlock()->width());
    ASSERT_EQ(title.size(), 1);
    EXPECT_TRUE(title.front().startsWith(QStringLiteral("<b>Ahora")));
    // The ellipsis character shows that the title was cut to fit; a single line alone could also
    // mean that the text was short enough.
    EXPECT_TRUE(title.front().endsWith(QChar(0x2026)));
    ASSERT_EQ(card.statusBlock()->lines(card.statusBlock()->width()).size(), 1);
    EXPECT_TRUE(card.statusBlock()->text().startsWith(QStringLiteral("<i>Sin</i>")));
    saveViewImage(renderWidget(card), QStringLiteral("TavrinModuleCard"), QStringLiteral("truncated"));
}

TEST_F(TavrinModulePiecesViewTests, AGlowWashesInFromTheTopLeadingCorner) {
    const TavrinRGB glow{1, 0.2, 0.1, 1};
    TavrinModuleCard::Options options;
    options.glow = glow;
    TavrinModuleCard washed(QStringLiteral("music.note"), QStringLiteral("Música"), options, nullptr, &host);
    TavrinModuleCard flat(QStringLiteral("music.note"), QStringLiteral("Música"), {}, nullptr, &host);
    for (TavrinModuleCard* card : {&washed, &flat}) {
        card->resize(400, 200);
    }
    const QImage washedPicture = renderWidget(washed);
    const QImage flatPicture = renderWidget(flat);
    saveViewImage(washedPicture, QStringLiteral("TavrinModuleCard"), QStringLiteral("glow"));
    saveViewImage(flatPicture, QStringLiteral("TavrinModuleCard"), QStringLiteral("plain"));
    // Both cards share this fill, which makes the flat one the control: it shows the plain colour
    // where no glow was asked for.
    const QColor fill = toQColor(theme.neutrals.windowCard);
    EXPECT_TRUE(colorsClose(colorAt(flatPicture, {300, 150}), fill, 2));
    // Near the corner the 0.22 wash of the glow shows; far from it, none.
    const QColor expected =
        toQColor(glow.withAlpha(0.22 * (1 - std::hypot(12, 60) / 360)).composited(theme.neutrals.windowCard));
    // The first point is about 61.2 from the corner, so the wash has alpha 0.22 * (1 - 61.2 /
    // 360), about 0.18. The second is about 434 away, beyond the reach of 360, and shows the bare
    // fill.
    EXPECT_TRUE(colorsClose(colorAt(washedPicture, {12, 60}), expected, 6));
    EXPECT_TRUE(colorsClose(colorAt(washedPicture, {390, 190}), fill, 4));
    // With raised contrast the border turns to the strong line.
    TavrinTheme contrast = theme;
    // Changes a copy, so the fixture's theme stays the reference for the strong line colour
    // compared below.
    contrast.increaseContrast = true;
    ViewEnvironment::setTheme(&host, contrast);
    // The flat card already exists; it picks up the new theme from the host. The sampled pixel is
    // the middle of its top edge, where the border runs.
    const QImage strong = renderWidget(flat);
    EXPECT_LT(colourDistance(colorAt(strong, {200, 0}), toQColor(theme.neutrals.strongLine)),
              colourDistance(colorAt(flatPicture, {200, 0}), toQColor(theme.neutrals.strongLine)));
}

TEST_F(TavrinModulePiecesViewTests, TheWashLiesBehindItsReceiverAndReachesBelowIt) {
    QWidget page;
    page.resize(400, 500);
    ViewEnvironment::setTheme(&page, theme);
    auto* beneath = new QWidget(&page);
    beneath->setGeometry(0, 0, 400, 500);
    auto* receiver = new QWidget(&page);
    receiver->setGeometry(0, 0, 400, 120);
    // The wash becomes a sibling of the receiver, not a child. A child would be clipped to the
    // receiver's 120 rows and could not show down to 360.
    TavrinAccentWash* wash = TavrinAccentWash::install(receiver, 360);
    page.show();
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(wash->parentWidget(), &page);
    EXPECT_EQ(wash->geometry(), QRect(0, 0, 400, 360));
    // Stacked directly beneath the receiver, above what was there before.
    const QObjectList& children = page.children();
    // Qt keeps sibling widgets in stacking order within children(), lowest first, so neighbouring
    // indexes mean that nothing lies between the wash and its receiver.
    EXPECT_EQ(children.indexOf(wash) + 1, children.indexOf(receiver));
    EXPECT_GT(children.indexOf(wash), children.indexOf(beneath));

    // Clicks and the pointer pass through: below the receiver, what lies beneath gets them.
    EXPECT_EQ(page.childAt(200, 300), beneath);
    // childAt passes over widgets that are transparent for mouse events. At (200, 300) the wash
    // lies above the other widget and still is not the one found.
    EXPECT_EQ(page.childAt(200, 60), receiver);
    EXPECT_TRUE(wash->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(wash);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);

    // A page that themes itself themes its wash.
    ViewEnvironment::setTheme(receiver, TavrinTheme::light());
    const QImage lit = renderWidget(page);
    saveViewImage(lit, QStringLiteral("TavrinAccentWash"), QStringLiteral("short-receiver"),
                  QStringLiteral("light"));
    // Row 200 is below the receiver, which ends at 120, so the alpha there is the wash's own. The
    // model is asked at the pixel's centre, hence 88.5 and 200.5. A dark result would mean the
    // wash took the page's theme instead of the receiver's.
    EXPECT_NEAR(colorAt(lit, {88, 200}).alphaF(),
                TavrinAccentWashModel::colorAt(TavrinTheme::light(), 88.5 / 400, 200.5 / 360).alpha, 0.02);

    // It follows the receiver; it never changes the receiver's size.
    receiver->setGeometry(20, 30, 300, 80);
    // Position and width come from the receiver, while the height stays the 360 given to install.
    EXPECT_EQ(wash->geometry(), QRect(20, 30, 300, 360));
    EXPECT_EQ(receiver->size(), QSize(300, 80));
    receiver->hide();
    EXPECT_FALSE(wash->isVisible());
    receiver->show();
    EXPECT_TRUE(wash->isVisible());
    wash->setWashHeight(0);
    EXPECT_EQ(wash->height(), 0);
    EXPECT_EQ(receiver->size(), QSize(300, 80));
    delete receiver;
    // The page owns the wash, so it does not die as a child of the receiver. Deferred deletions
    // are delivered by hand here because no event loop is running to do it before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChildren<TavrinAccentWash*>().size(), 0);
}

TEST_F(TavrinModulePiecesViewTests, TheWashStaysInsideTheWindowWhenItsReceiverLosesItsParent) {
    QWidget page;
    page.resize(400, 500);
    ViewEnvironment::setTheme(&page, theme);
    auto* receiver = new QWidget(&page);
    receiver->setGeometry(0, 0, 400, 120);
    TavrinAccentWash* wash = TavrinAccentWash::install(receiver, 360);
    ASSERT_NE(wash, nullptr);
    page.show();

    // Takes ownership before the parent goes, since a parentless widget has no other owner. Being
    // declared after the page, it also deletes the receiver first at the end of the test, which
    // takes it off the page's child list and avoids a second delete.
    const std::unique_ptr<QWidget> orphan(receiver);
    receiver->setParent(nullptr);
    receiver->show();
    // Left without a parent, the wash would turn into a top-level window when shown. It moves into
    // the receiver instead, where its geometry starts at the receiver's own origin.
    EXPECT_FALSE(wash->isWindow());
    EXPECT_EQ(wash->parentWidget(), receiver);
    EXPECT_EQ(wash->geometry(), QRect(0, 0, 400, 360));

    // Given a parent again, it goes back to lying beside the receiver.
    receiver->setParent(&page);
    receiver->setGeometry(10, 20, 300, 80);
    // setParent hides a widget, so the receiver has to be shown again before the wash can be
    // visible.
    receiver->show();
    EXPECT_FALSE(wash->isWindow());
    EXPECT_EQ(wash->parentWidget(), &page);
    EXPECT_EQ(wash->geometry(), QRect(10, 20, 300, 360));
    EXPECT_TRUE(wash->isVisible());
}

TEST_F(TavrinModulePiecesViewTests, TheWashIsBrightestOnTheTopEdgeAFifthOfTheWayIn) {
    for (const auto& [name, appearance] :
         {std::pair{"dark", TavrinAppearance::dark}, std::pair{"light", TavrinAppearance::light}}) {
        SCOPED_TRACE(name);
        const TavrinTheme& themed = TavrinTheme::builtIn(appearance);
        TavrinAccentWash wash(360);
        ViewEnvironment::setTheme(&wash, themed);
        wash.resize(500, 360);
        const QImage picture = renderWidget(wash);
        saveViewImage(picture, QStringLiteral("TavrinAccentWash"), QString(), QString::fromLatin1(name));
        const QColor peak = colorAt(picture, {110, 0});
        // Column 110 of 500 is 0.22 of the way across, close to the peak, and the half pixels turn
        // the sampled position into the pixel's centre.
        const double expected = TavrinAccentWashModel::colorAt(themed, 110.5 / 500, 0.5 / 360).alpha;
        EXPECT_NEAR(peak.alphaF(), expected, 0.02);
        EXPECT_GT(peak.alpha(), colorAt(picture, {400, 0}).alpha());
        EXPECT_GT(peak.alpha(), colorAt(picture, {110, 200}).alpha());
        // By the bottom trailing corner the wash has faded to nothing, so it leaves no visible
        // edge there.
        EXPECT_EQ(colorAt(picture, {499, 359}).alpha(), 0);
    }
}

TEST_F(TavrinModulePiecesViewTests, APageCardIsAPlainCardWithTheHubRadius) {
    TavrinPageCard page(20, blank({100, 50}));
    EXPECT_DOUBLE_EQ(page.card()->radius(), 16);
    EXPECT_EQ(page.card()->padding(), 20.0);
    EXPECT_FALSE(page.card()->isSelected());
    EXPECT_FALSE(page.card()->isInteractive());
    // The hint is the content plus the padding on both sides: 100 + 2 * 20 = 140 by 50 + 2 * 20 =
    // 90. Sampling (70, 45) below therefore hits the middle of the card.
    EXPECT_EQ(page.sizeHint(), QSize(140, 90));
    ViewEnvironment::setTheme(&page, opaqueTheme());
    ViewEnvironment::setIsWindow(&page, true);
    page.resize(page.sizeHint());
    const QImage picture = controltest::renderOn(page, {0, 0, 0, 1});
    saveViewImage(picture, QStringLiteral("TavrinPageCard"), QStringLiteral("window"));
    EXPECT_TRUE(
        near(colorAt(picture, {70, 45}), opaqueTheme().neutrals.windowCard.composited({0, 0, 0, 1}), 3));
    // The hub radius: the corner pixel stays clear.
    EXPECT_TRUE(near(colorAt(picture, {1, 1}), {0, 0, 0, 1}, 3));
}

} // namespace
