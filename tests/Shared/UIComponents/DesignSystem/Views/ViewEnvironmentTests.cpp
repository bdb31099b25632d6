/*
 * Checks how theme, accent role, window flag, text scale and enabled state pass from a widget to
 * its descendants, and how a subscriber on a leaf learns of changes. The tests set values on one
 * widget, read them back through another and compare the change flags the fixture recorded. Others
 * cover reparenting, repainting, widgets deleted while still watched or followed, and the
 * conversion of theme colours into Qt colours and palettes. Qt needs its application object before
 * the first widget, so the fixture and the colour test both call qtTestApp() ahead of building
 * one.
 */
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"

#include "Support/QtTestApp.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using tavrin::testing::processEventsUntil;
using tavrin::testing::qtTestApp;

// Q_OBJECT in a .cpp file needs the .moc include at the end; without it the class's meta-object
// code is missing at link time.
class CountingWidget final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A window > section > leaf chain, with a recorder of the leaf's notifications.
class ViewEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtTestApp();
        // Only the window is owned here. Section and leaf belong to their Qt parents and go with
        // them, so a test that deletes one must not use its raw pointer afterwards.
        window = std::make_unique<QWidget>();
        section = new QWidget(window.get());
        leaf = new CountingWidget(section);
        subscription =
            ViewEnvironment::subscribe(leaf, [this](ViewEnvironment::Changes c) { changes.push_back(c); });
    }

    std::unique_ptr<QWidget> window;
    QWidget* section = nullptr;
    CountingWidget* leaf = nullptr;
    std::vector<ViewEnvironment::Changes> changes;
    // Declared last, so it is destroyed before the vector its handler appends to and before the
    // window that holds the leaf.
    platform::Subscription subscription;
};

TEST_F(ViewEnvironmentTest, DefaultsApplyOutsideAnySetter) {
    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::dark());
    EXPECT_EQ(ViewEnvironment::accentRole(leaf), TavrinAccentRole::brand);
    EXPECT_FALSE(ViewEnvironment::isWindow(leaf));
    EXPECT_EQ(ViewEnvironment::textScale(leaf), 1.0);
    EXPECT_TRUE(ViewEnvironment::isEnabled(leaf));
    EXPECT_EQ(ViewEnvironment::theme(nullptr), TavrinTheme::dark());
}

TEST_F(ViewEnvironmentTest, TheNearestSetterWinsPerValue) {
    ViewEnvironment::setTheme(window.get(), TavrinTheme::light(), TavrinAccentRole::artwork);
    ViewEnvironment::setIsWindow(window.get(), true);
    // No accent role is passed, so the section sets just its theme: the leaf takes liquid from the
    // section but still artwork from the window.
    ViewEnvironment::setTheme(section, TavrinTheme::liquid());
    ViewEnvironment::setTextScale(leaf, 1.1);

    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::liquid());
    EXPECT_EQ(ViewEnvironment::accentRole(leaf), TavrinAccentRole::artwork);
    EXPECT_TRUE(ViewEnvironment::isWindow(leaf));
    EXPECT_EQ(ViewEnvironment::textScale(leaf), 1.1);
    EXPECT_EQ(ViewEnvironment::textScale(section), 1.0);
    EXPECT_EQ(ViewEnvironment::theme(window.get()), TavrinTheme::light());

    // The flag picks which value to drop. With the section's theme gone, the lookup goes on to the
    // window and finds light again.
    ViewEnvironment::clear(section, ViewEnvironment::themeChanged);
    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::light());
}

TEST_F(ViewEnvironmentTest, SubscribersHearOnlyChangesOfWhatTheySee) {
    ViewEnvironment::setTheme(window.get(), TavrinTheme::light());
    ASSERT_EQ(changes, std::vector<ViewEnvironment::Changes>{ViewEnvironment::themeChanged});

    // An equal theme, or a value the section overrides, changes nothing below.
    ViewEnvironment::setTheme(window.get(),
                              TavrinTheme::light().withAccent(TavrinTokens::mandarina, std::nullopt));
    // Brand to artwork is the second change the leaf sees. From here on the section's role hides
    // the window's, so the next two calls add nothing.
    ViewEnvironment::setAccentRole(section, TavrinAccentRole::artwork);
    ViewEnvironment::setAccentRole(window.get(), TavrinAccentRole::artwork);
    ViewEnvironment::setAccentRole(window.get(), TavrinAccentRole::brand);
    EXPECT_EQ(changes, (std::vector<ViewEnvironment::Changes>{ViewEnvironment::themeChanged,
                                                              ViewEnvironment::accentRoleChanged}));

    // Theme and role both change in this call, and the leaf gets one notification with the two
    // flags joined. That is the third entry, and the count stays at 3 once the subscription is
    // cancelled.
    ViewEnvironment::setTheme(section, TavrinTheme::dark(), TavrinAccentRole::brand);
    EXPECT_EQ(changes.back(), ViewEnvironment::themeChanged | ViewEnvironment::accentRoleChanged);

    subscription.cancel();
    ViewEnvironment::setTextScale(window.get(), 0.9);
    EXPECT_EQ(changes.size(), 3U);
}

TEST_F(ViewEnvironmentTest, MovingASubtreeUnderAnotherParentIsAChange) {
    QWidget hub;
    ViewEnvironment::setIsWindow(&hub, true);
    ViewEnvironment::setTheme(&hub, TavrinTheme::light());
    auto* container = new QWidget(&hub);

    // The section sets nothing and subscribes to nothing; its move is still seen.
    section->setParent(container);
    ASSERT_EQ(changes.size(), 1U);
    // Under the window the leaf saw the default dark theme and no window flag; under the hub it
    // sees light and the flag set. Values that stay equal, such as the text scale, are absent from
    // the mask.
    EXPECT_EQ(changes[0], ViewEnvironment::themeChanged | ViewEnvironment::isWindowChanged);
    EXPECT_TRUE(ViewEnvironment::isWindow(leaf));

    // Without a parent the subtree falls back to the defaults, which is the second change. The
    // container now has no owner either, so the test must delete it by hand.
    container->setParent(nullptr);
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_FALSE(ViewEnvironment::isWindow(leaf));
    delete container;
    // The leaf went with the container.
    leaf = nullptr;
}

TEST_F(ViewEnvironmentTest, DisablingAnAncestorDisablesTheSubtreeForGood) {
    ViewEnvironment::setEnabled(window.get(), false);
    EXPECT_FALSE(ViewEnvironment::isEnabled(leaf));
    EXPECT_EQ(changes, std::vector<ViewEnvironment::Changes>{ViewEnvironment::enabledChanged});
    // Enabled does not go by the nearest setter: a disabled ancestor outweighs the leaf's own
    // true. This call alters nothing the leaf sees, so the total of 2 comes from switching the
    // window off and on.
    ViewEnvironment::setEnabled(leaf, true);
    EXPECT_FALSE(ViewEnvironment::isEnabled(leaf));
    ViewEnvironment::setEnabled(window.get(), true);
    EXPECT_TRUE(ViewEnvironment::isEnabled(leaf));
    EXPECT_EQ(changes.size(), 2U);
}

TEST_F(ViewEnvironmentTest, AChangeRepaintsTheSubtree) {
    window->resize(80, 60);
    section->setGeometry(0, 0, 80, 60);
    leaf->setGeometry(0, 0, 40, 30);
    window->show();
    // The paint caused by showing must be over before the counter is reset, or it could pass for
    // the one caused by the theme.
    ASSERT_TRUE(processEventsUntil([this] { return leaf->paints > 0; }));
    leaf->paints = 0;
    ViewEnvironment::setTheme(window.get(), TavrinTheme::light());
    EXPECT_TRUE(processEventsUntil([this] { return leaf->paints > 0; }));
}

TEST_F(ViewEnvironmentTest, AHandlerMayDeleteTheWidgetItWatches) {
    auto* doomed = new QWidget(section);
    int calls = 0;
    auto first = ViewEnvironment::subscribe(doomed, [&](ViewEnvironment::Changes) {
        ++calls;
        delete doomed;
    });
    // Watches the same widget as first, whose handler deletes it in the middle of the
    // notification. A total of 1 shows that this second handler is not run for a widget that is
    // gone.
    auto second = ViewEnvironment::subscribe(doomed, [&](ViewEnvironment::Changes) { ++calls; });
    ViewEnvironment::setTheme(window.get(), TavrinTheme::liquid());
    EXPECT_EQ(calls, 1);
    first.cancel();
    second.cancel();
}

TEST_F(ViewEnvironmentTest, AFollowedThemeIsInstalledNowAndAtEachChangeUntilTheEnd) {
    platform::Published<TavrinTheme> themes{TavrinTheme::light()};
    auto following = ViewEnvironment::followTheme(window.get(), themes, TavrinAccentRole::artwork);
    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::light());
    EXPECT_EQ(ViewEnvironment::accentRole(leaf), TavrinAccentRole::artwork);
    // Stock Qt widgets draw from their palette, so an installed theme must reach the leaf's
    // palette as well.
    EXPECT_EQ(leaf->palette().color(QPalette::Window),
              paletteFor(TavrinTheme::light()).color(QPalette::Window));

    themes.set(TavrinTheme::liquid());
    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::liquid());
    EXPECT_EQ(changes.size(), 2U);

    // Cancelling stops later updates but does not take back the installed theme: liquid stays
    // although the source moves on to dark.
    following.cancel();
    themes.set(TavrinTheme::dark());
    EXPECT_EQ(ViewEnvironment::theme(leaf), TavrinTheme::liquid());

    // A widget that goes first is left alone.
    auto again = ViewEnvironment::followTheme(section, themes, TavrinAccentRole::brand);
    // Deleting the section also removes it from the window's children, so the window will not
    // delete it again. The set that follows has no check after it; getting through it without
    // touching the dead widget is the test.
    delete section;
    leaf = nullptr;
    themes.set(TavrinTheme::light());
}

} // namespace

namespace {

TEST(TavrinColor, ChannelsAreClampedAndThePaletteFollowsTheScheme) {
    // 1.3 is cut to 1, -0.2 is raised to 0 and NaN becomes 0. Alpha gets a tolerance because
    // QColor keeps its channels as 16-bit integers, which cannot hold 0.5 exactly.
    const QColor c = toQColor({1.3, -0.2, std::numeric_limits<double>::quiet_NaN(), 0.5});
    EXPECT_EQ(c.redF(), 1.0f);
    EXPECT_EQ(c.greenF(), 0.0f);
    EXPECT_EQ(c.blueF(), 0.0f);
    EXPECT_NEAR(c.alphaF(), 0.5, 1e-3);

    tavrin::testing::qtTestApp();
    QWidget overlay;
    auto* field = new QWidget(&overlay);
    ViewEnvironment::setTheme(&overlay, TavrinTheme::light(), TavrinAccentRole::artwork);
    EXPECT_GT(field->palette().color(QPalette::Window).lightness(), 200);
    EXPECT_EQ(field->palette().color(QPalette::Text), toQColor(TavrinTheme::light().textPrimary()));
    ViewEnvironment::setTheme(&overlay, TavrinTheme::liquid(), TavrinAccentRole::artwork);
    // The liquid window is translucent; stock widgets get it opaque and dark.
    EXPECT_EQ(field->palette().color(QPalette::Window).alpha(), 255);
    EXPECT_LT(field->palette().color(QPalette::Window).lightness(), 100);
}

} // namespace

#include "ViewEnvironmentTests.moc"
