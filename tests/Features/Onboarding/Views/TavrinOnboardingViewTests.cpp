/*
 * Drives the onboarding view through its pages by clicks, keys, mouse events and link signals, and
 * checks what is shown, focused, spoken and saved. The fixture supplies a hand-moved clock and run
 * loop, defaults in a temporary directory and a layout store in memory, so the tests wait for no
 * real animation time. A test usually calls make(), shows the host window, acts, and calls
 * settle() before it reads pages or pixels, since page changes are animated. The callbacks given
 * to the view count in the fixture, and HostWindow counts the presses that no widget inside took.
 */
#include "Features/Onboarding/Views/TavrinOnboardingView.h"

#include "App/TavrinModules.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/ManifestModule.h"
#include "Core/Modules/ModuleLayoutMigration.h"
#include "Core/Modules/ModuleLayoutStore.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Features/MainWindow/Views/WindowAppearanceSetter.h"
#include "Features/Onboarding/Views/OnboardingChosenSummary.h"
#include "Features/Onboarding/Views/OnboardingFeatureBadge.h"
#include "Features/Onboarding/Views/OnboardingLegalNotice.h"
#include "Features/Onboarding/Views/OnboardingModuleRowView.h"
#include "Features/Onboarding/Views/OnboardingStepDots.h"
#include "Features/ZodizOverlay/AppTextsFixture.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Shared/Models/LegalAcceptance.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTokens.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/LegalDocumentView.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinLogoStrokeAnimationView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"
#include <QTextDocument>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace tavrin::testing;
using M = TavrinModuleID;
using Page = OnboardingFlow::Page;

namespace {

constexpr const char* kSuite = "com.tavrin.zodiz.tests";

// Keeps the layout in memory. "saved" stays empty until the first saveLayout(), so a test can tell
// from it whether anything was stored at all.
class MemoryLayoutStore final : public ModuleLayoutStore {
public:
    std::optional<TavrinModuleLayout> loadLayout() override { return saved; }
    void saveLayout(const TavrinModuleLayout& layout) override { saved = layout; }
    std::optional<TavrinModuleLayout> saved;
};

// A window to put the view in, as the onboarding window does: it records
// the presses nothing inside took (those move the real window).
class HostWindow final : public QWidget {
    Q_OBJECT

public:
    // The attribute has to be set before the window is first shown, as Qt picks the window's
    // surface format when it creates the native window.
    explicit HostWindow(bool translucent) {
        if (translucent) {
            setAttribute(Qt::WA_TranslucentBackground);
        }
    }
    int presses = 0;

protected:
    // A mouse press that a child ignores is passed on to its parent, and so arrives here in the
    // end; one that a child accepts never does. Accepting it ends the journey, and the count tells
    // a test which of the two happened.
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
};

// Finds the row by its module rather than by its place, so tests do not depend on the list's
// order. Gives null when no row shows the module.
OnboardingModuleRowView* rowOf(TavrinOnboardingView& view, TavrinModuleID module) {
    for (OnboardingModuleRowView* row : view.moduleRows()) {
        if (row->module() == module) {
            return row;
        }
    }
    return nullptr;
}

// What a screen reader would be told. An object without an accessible interface gives an empty
// string, so a comparison fails instead of crashing. Qt keeps the interface; it must not be
// deleted here.
QString accessibleName(QObject* object) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(object);
    return element != nullptr ? element->text(QAccessible::Name) : QString();
}

// Shortens the comparisons between loc(), which gives a std::string, and the QString texts of the
// widgets.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Where a widget lies in the view.
QRect inView(const QWidget* widget, const QWidget* view) {
    // mapTo() adds up the offsets of all parents in between, so widgets at different depths can be
    // compared. It needs "view" to be an ancestor of "widget".
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
}

// Holds all that the view depends on and the counters its callbacks write to. The defaults and the
// registry belong to the fixture and outlast a view, so a test that calls make() several times
// builds each view on what the earlier ones left there.
class OnboardingViewTest : public ::testing::Test {
protected:
    // The modules registered as the application registers them: one for
    // each module the program is built with.
    OnboardingViewTest() {
        // Comes before any widget is made, since a QWidget cannot exist without a QApplication.
        qtTestApp();
        for (const auto& module : TavrinModules::descriptors()) {
            registry_.registerModule(
                std::make_shared<ManifestModule>(TavrinModuleManifest::manifest(module.id)));
        }
    }

    // Works before a view is made and while one is shown. Events are processed at once so that
    // anything the change has queued is done before the test reads a text.
    void useLanguage(const std::string& language) {
        texts_.localization->setLanguage(language, false);
        QCoreApplication::processEvents();
    }

    // The view in a window of its own, as the onboarding window holds it:
    // translucent as over a compositor unless said otherwise.
    TavrinOnboardingView& make(int step = 0, TavrinAppearance appearance = TavrinAppearance::dark,
                               bool increaseContrast = false, bool translucent = true) {
        // The old window is destroyed before the new one is built, and its view goes with it as
        // its child, so two views never share the defaults and the registry. References from an
        // earlier make() are dead from here on.
        host_.reset();
        host_ = std::make_unique<HostWindow>(translucent);
        host_->resize(TavrinOnboardingView::kWindowSize);
        view_ = new TavrinOnboardingView(
            TavrinOnboardingView::Dependencies{.defaults = *defaults_,
                                               .registry = registry_,
                                               .clock = clock_,
                                               .localization = *texts_.localization},
            step,
            [this] {
                // Both a count and an entry in events_: the count shows how often, the list shows
                // whether completion came before the opening of the hub.
                ++completions_;
                events_.push_back("complete");
            },
            [this] { ++closes_; },
            [this] {
                ++hubOpenings_;
                events_.push_back("hub");
            },
            host_.get());
        // A copy, so raising the contrast for one view leaves the built-in theme as it is for the
        // expectations that read it.
        TavrinTheme theme = TavrinTheme::builtIn(appearance);
        theme.increaseContrast = increaseContrast;
        // Set on the host and not on the view, so the window and what lies in it are under the
        // same theme.
        ViewEnvironment::setTheme(host_.get(), theme, TavrinAccentRole::brand);
        return *view_;
    }
    // Call make() first: there is no window before it.
    HostWindow& host() { return *host_; }

    // Shown, active and at rest, so focus and the frame clock behave as on screen.
    void showActive(QWidget& window) {
        // Activation comes from the window system some time after the request, and
        // QApplication::focusWidget() is of use only in an active window, hence the wait. A failed
        // ASSERT leaves this helper and not the test that called it.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(processEventsUntil([&] { return window.isActiveWindow(); }));
        settle();
    }

    // Lets every animation run out.
    void settle() {
        // Frames are worked out from the clock, so coarse steps land where fine ones would.
        for (int i = 0; i < 40; ++i) {
            // Forty steps of 0.1 make 4 seconds on the fake clock, without real waiting. Events
            // are processed after each step so that what one frame queued is done before the next
            // one. An animation longer than 4 seconds would still be running afterwards.
            loop_.advance(0.1);
            QCoreApplication::processEvents();
        }
    }
    // Whether any frame clock of the view still ticks.
    bool ticking() const {
        // No view has been made yet, so there is nothing that could tick.
        if (view_ == nullptr) {
            return false;
        }
        // The clocks are collected by hand, widget by widget. One that is not in this list can
        // tick on without the tests noticing, so a new animated part of the view has to be added
        // here.
        TavrinOnboardingView& view = *view_;
        std::vector<const FrameClock*> clocks{&view.frameClock(),
                                              &view.stepDots()->frameClock(),
                                              &view.brandMark()->frameClock(),
                                              &view.primaryButton()->frameClock(),
                                              &view.backButton()->frameClock(),
                                              &view.openHubButton()->frameClock()};
        // A view may have no close button, so the pointer is checked before its clock is taken.
        if (view.closeButton() != nullptr) {
            clocks.push_back(&view.closeButton()->frameClock());
        }
        for (OnboardingFeatureBadge* badge : view.badges()) {
            clocks.push_back(&badge->icon()->frameClock());
        }
        // A row counts four times: its switch, its icon, its card and the row itself each have a
        // clock of their own.
        for (OnboardingModuleRowView* row : view.moduleRows()) {
            clocks.push_back(&row->toggle()->frameClock());
            clocks.push_back(&row->icon()->frameClock());
            clocks.push_back(&row->card()->frameClock());
            clocks.push_back(&row->frameClock());
        }
        for (TavrinModuleIcon* icon : view.summary()->icons()) {
            clocks.push_back(&icon->frameClock());
        }
        return std::any_of(clocks.begin(), clocks.end(),
                           [](const FrameClock* clock) { return clock->isTicking(); });
    }

    // Sends one full key stroke to whatever has the focus, as the keyboard would. Events are
    // processed at the end, so a change of focus has happened by the time the helper returns.
    void press(int key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        // Space carries its character as text, as a real key event does; the other keys used here
        // carry none.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier,
                       key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &down);
        // The release goes to the widget that got the press, even when the press has moved the
        // focus elsewhere.
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier,
                     key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
    }

    // The view driven to a page the way a user gets there.
    void goTo(TavrinOnboardingView& view, const std::string& page) {
        // Starts from step 0 of a fresh view. "welcome" matches no branch and only settles. The
        // helper does not check where it ended up, so callers assert the page themselves.
        if (page == "legal-terms") {
            // Raises the notice's own signal, which takes the same way into the view as a click
            // but needs no search for the link's pixels.
            Q_EMIT view.legalNotice()->linkActivated(QStringLiteral("tavrin-legal://Terms"));
        } else if (page == "modules") {
            view.primaryButton()->click();
        } else if (page == "finish" || page == "finish-none") {
            view.primaryButton()->click();
            if (page == "finish-none") {
                for (OnboardingModuleRowView* row : view.moduleRows()) {
                    // flip() reverses a switch, so flipping a row that is already off would choose
                    // it.
                    if (row->toggle()->isOn()) {
                        row->toggle()->flip();
                    }
                }
            }
            view.primaryButton()->click();
        }
        settle();
    }

    // The order of these members matters. Each is built from ones above it and destroyed before
    // them: the provider works in the temporary directory, the defaults come from the provider,
    // and the registry uses the store.
    AppTexts texts_;
    TempDir dir_;
    std::unique_ptr<platform::FileUserDefaultsProvider> provider_ =
        std::make_unique<platform::FileUserDefaultsProvider>(dir_.path(), "com.tavrin.zodiz");
    std::shared_ptr<platform::UserDefaults> defaults_ = provider_->suite(kSuite);
    // A fixed starting time makes each run the same. Time moves when a test advances loop_, which
    // is built on this clock.
    platform::testing::FakeClock clock_{800'000'000.0};
    platform::testing::ManualRunLoop loop_{&clock_};
    // Held for the whole life of the fixture and set up before any view exists, so the frame
    // clocks of the views made later run on the manual loop.
    Installation timing_ = ViewTiming::install(loop_, clock_);
    std::shared_ptr<MemoryLayoutStore> store_ = std::make_shared<MemoryLayoutStore>();
    // The second argument supplies the layout of a new user. The tests below count on it: four
    // modules on, focus and cleaner off.
    ModuleRegistry registry_{store_, [] { return ModuleLayoutMigration::newUserLayout(); }};
    // Declared after the defaults, the registry and the clock so that it is destroyed before them,
    // as the view inside holds on to all three.
    std::unique_ptr<HostWindow> host_;
    // Not owned here: the host window deletes the view as its child. Null until the first make().
    TavrinOnboardingView* view_ = nullptr;
    int completions_ = 0;
    int closes_ = 0;
    int hubOpenings_ = 0;
    // The completion and hub callbacks in the order they came. Like the counters above, it is not
    // cleared by make(), so it adds up over all views of one test.
    std::vector<std::string> events_;
};

// Every visible piece of `page` lies inside the page area, and no text that
// may not be cut is shorter than its lines need.
void expectFits(const TavrinOnboardingView& view, QWidget* page) {
    // The area is taken in the view's coordinates, as are the children below, because the children
    // sit at various depths inside the page.
    const QRect area = inView(view.pageArea(), &view);
    for (QWidget* child : page->findChildren<QWidget*>()) {
        // Visibility is asked relative to the page, so parts hidden on purpose are left out
        // whether or not the window is on screen. A part without a size paints nothing and could
        // lie anywhere.
        if (!child->isVisibleTo(page) || child->size().isEmpty()) {
            continue;
        }
        EXPECT_TRUE(area.contains(inView(child, &view)))
            << child->metaObject()->className() << " at " << inView(child, &view).x() << ","
            << inView(child, &view).y() << " " << child->width() << "x" << child->height()
            << " outside the area";
        // A text with a line limit may be cut, so its height proves nothing. For the others, less
        // height than the wrapped lines need at the present width means that the layout has
        // squeezed them.
        if (auto* text = dynamic_cast<PlainTextBlock*>(child); text != nullptr && !text->lineLimit()) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
        }
    }
}

// A centred text that wraps ends its paragraph on more than a single word.
void expectNoLoneLastWord(const PlainTextBlock* text) {
    // Wrapped at the width the text really has, so the page must be laid out first. A text on a
    // single line has no last line to balance and passes.
    const QStringList lines = text->lines(text->width());
    if (lines.size() > 1) {
        // Trimmed first, because a line may keep the space it was broken at: "window. " would
        // otherwise pass for two words.
        EXPECT_TRUE(lines.last().trimmed().contains(QLatin1Char(' ')))
            << text->text().toStdString() << " ends on \"" << lines.last().toStdString() << "\"";
    }
}

// Top to bottom, each widget strictly below the one before.
void expectTopToBottom(const TavrinOnboardingView& view, const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        // QRect::bottom() is the last row inside, top + height - 1. A piece at 0 with a height of
        // 10 ends at 9 and its neighbour starts at 10, so pieces that touch pass.
        EXPECT_GE(inView(order[i], &view).top(), inView(order[i - 1], &view).bottom())
            << "piece " << i << " is not below piece " << i - 1;
    }
}

} // namespace

// Walks 2 languages x 2 appearances x 5 cases, 20 fresh views in all. Each is driven to its page,
// settled and rendered once; the checks common to all pages come first, then those of the one
// page. The long way round is deliberate, as text lengths differ by language and a page that fits
// in one may overflow in the other.
TEST_F(OnboardingViewTest, EveryPageShowsItsTextsInOrderAndFitsInBothLanguages) {
    struct Case {
        // The way goTo() takes. Two ways end on the finish page, with and without chosen modules,
        // so the name also tells these apart in the branches below.
        const char* page;
        Page shown;
    };
    const Case cases[] = {
        {"welcome", Page::welcome}, {"legal-terms", Page::legalDocument}, {"modules", Page::modules},
        {"finish", Page::finish},   {"finish-none", Page::finish},
    };
    for (const char* language : {"es", "en"}) {
        useLanguage(language);
        for (const TavrinAppearance appearance : {TavrinAppearance::dark, TavrinAppearance::light}) {
            for (const Case& c : cases) {
                const QString appearanceName =
                    appearance == TavrinAppearance::dark ? QStringLiteral("dark") : QStringLiteral("light");
                SCOPED_TRACE(std::string(c.page) + " " + appearanceName.toStdString() + " " + language);
                // A new view for each case, so none inherits the step or the switches of the one
                // before.
                TavrinOnboardingView& view = make(0, appearance);
                showActive(host());
                goTo(view, c.page);
                ASSERT_EQ(view.flow().page(), c.shown);
                ASSERT_EQ(view.currentPage(), view.page(c.shown));
                // During a change two pages are painted over each other, and the picture would
                // belong to neither.
                ASSERT_FALSE(view.isChangingPage());

                const QImage image = renderWidget(view, TavrinOnboardingView::kWindowSize);
                saveViewImage(image, QStringLiteral("TavrinOnboardingView"), QString::fromUtf8(c.page),
                              appearanceName + QLatin1Char('-') + QString::fromUtf8(language));
                // The size is written out here because the points sampled below depend on it: 330
                // is the middle of the 660 wide top edge.
                ASSERT_EQ(image.size(), QSize(660, 580));
                const TavrinTheme& theme = TavrinTheme::builtIn(appearance);
                // A card with rounded corners and a line inside its edge.
                EXPECT_EQ(colorAt(image, {1, 1}).alpha(), 0);
                // The hairline is laid over the window colour before comparing, as it is on
                // screen. Row 0 is the line itself; row 3, checked next, is already the plain
                // ground.
                EXPECT_TRUE(colorsClose(colorAt(image, {330, 0}),
                                        toQColor(theme.hairline().composited(theme.window())), 6));
                EXPECT_TRUE(colorsClose(colorAt(image, {330, 3}), toQColor(theme.window()), 2));

                // The header: the product and the close button, named for screen readers.
                ASSERT_NE(view.closeButton(), nullptr);
                EXPECT_TRUE(view.closeButton()->isVisible());
                // The button shows a symbol and no words, so this name is all a screen reader has
                // to go by.
                EXPECT_EQ(accessibleName(view.closeButton()), q(loc("onboarding.close")));
                EXPECT_EQ(view.closeButton()->diameter(), 26);

                QWidget* page = view.currentPage();
                expectFits(view, page);
                const QRect area = inView(view.pageArea(), &view);
                // Together with expectFits() this keeps the page's content clear of both bars: the
                // children lie in the area, and the area lies between header and navigation.
                EXPECT_GE(area.top(), inView(view.headerBar(), &view).bottom());
                EXPECT_LE(area.bottom(), inView(view.navigationBar(), &view).top());

                const std::string name = c.page;
                if (name == "welcome") {
                    std::vector<QWidget*> order{view.brandMark(), view.welcomeTitle(),
                                                view.welcomeSubtitle()};
                    EXPECT_EQ(view.welcomeTitle()->text(), q(loc("onboarding.welcome.title")));
                    EXPECT_EQ(view.welcomeSubtitle()->text(), q(loc("onboarding.welcome.subtitle")));
                    expectNoLoneLastWord(view.welcomeSubtitle());
                    ASSERT_EQ(view.badges().size(), 3U);
                    for (int i = 0; i < 3; ++i) {
                        // The text keys count from 1 and the badges from 0, so badge 0 shows
                        // "feature1".
                        EXPECT_EQ(view.badges()[i]->title(),
                                  q(loc("onboarding.welcome.feature" + std::to_string(i + 1))));
                        EXPECT_TRUE(view.badges()[i]->icon()->isLive());
                        if (i > 0) {
                            // The badges stand side by side: each must start to the right of the
                            // last pixel of its neighbour.
                            EXPECT_GT(inView(view.badges()[i], &view).left(),
                                      inView(view.badges()[i - 1], &view).right());
                        }
                    }
                    // One badge is enough for the vertical order, as the three share a row. A
                    // second would have to lie below the first and fail.
                    order.push_back(view.badges()[0]);
                    order.push_back(view.legalNotice());
                    expectTopToBottom(view, order);
                    // Read as Markdown for its links; shown with only those as markup.
                    EXPECT_EQ(view.legalNotice()->textFormat(), Qt::RichText);
                    EXPECT_EQ(view.legalNotice()->text(),
                              plainTextWithLinks(q(loc("onboarding.welcome.legal"))));
                    // With this on, a QLabel hands a link to the desktop by itself instead of
                    // emitting linkActivated, and the view would never hear of it.
                    EXPECT_FALSE(view.legalNotice()->openExternalLinks());
                    EXPECT_EQ(view.legalNotice()->links(),
                              QStringList({QStringLiteral("tavrin-legal://Terms"),
                                           QStringLiteral("tavrin-legal://Privacy"),
                                           QStringLiteral("tavrin-legal://ThirdPartyNotices")}));
                    EXPECT_FALSE(view.backButton()->isVisible());
                } else if (name == "legal-terms") {
                    EXPECT_EQ(view.documentTitle()->text(), q(loc("legal.terms")));
                    EXPECT_EQ(view.documentView()->document(), LegalDocument::terms);
                    // More than one block shows that a document's text was loaded and not just an
                    // empty page.
                    EXPECT_GT(view.documentView()->blockCount(), 1);
                    EXPECT_EQ(view.documentView()->height(), 300);
                    EXPECT_EQ(view.documentBackButton()->title(), q(loc("onboarding.back")));
                    expectTopToBottom(view,
                                      {static_cast<QWidget*>(view.documentTitle()), view.documentView()});
                    // The one page here that does not start on the primary button: the focus goes
                    // to the way back, so that a reader can return at once.
                    EXPECT_EQ(QApplication::focusWidget(), view.documentBackButton());
                } else if (name == "modules") {
                    EXPECT_EQ(view.modulesTitle()->text(), q(loc("onboarding.modules.title")));
                    EXPECT_EQ(view.modulesSubtitle()->text(), q(loc("onboarding.modules.subtitle")));
                    expectNoLoneLastWord(view.modulesSubtitle());
                    std::vector<QWidget*> order{view.modulesTitle(), view.modulesSubtitle()};
                    // One row per module the program is built with, in module order.
                    const auto& built = TavrinModules::descriptors();
                    // An ASSERT, because the loop below uses one index for both lists.
                    ASSERT_EQ(view.moduleRows().size(), built.size());
                    for (std::size_t i = 0; i < built.size(); ++i) {
                        const TavrinModuleManifest& manifest = TavrinModuleManifest::manifest(built[i].id);
                        OnboardingModuleRowView* row = view.moduleRows()[i];
                        EXPECT_EQ(row->module(), manifest.id);
                        EXPECT_EQ(row->nameText()->text(), q(loc(manifest.nameKey)));
                        EXPECT_EQ(row->descriptionText()->text(), q(loc(manifest.descriptionKey)));
                        // The switch stands beside its label, so it has to carry the module's name
                        // itself.
                        EXPECT_EQ(accessibleName(row->toggle()), q(loc(manifest.nameKey)));
                        order.push_back(row);
                    }
                    expectTopToBottom(view, order);
                    EXPECT_TRUE(view.backButton()->isVisible());
                } else {
                    const bool none = name == "finish-none";
                    EXPECT_EQ(view.finishTitle()->text(), q(loc("onboarding.finish.title")));
                    EXPECT_EQ(view.finishSubtitle()->text(), q(loc("onboarding.finish.subtitle")));
                    expectNoLoneLastWord(view.finishSubtitle());
                    EXPECT_EQ(view.openHubButton()->title(), q(loc("onboarding.finish.openHub")));
                    // With nothing chosen there is nothing to sum up. The hidden summary must then
                    // stay out of the order checked below.
                    EXPECT_EQ(view.summary()->isVisible(), !none);
                    if (none) {
                        expectTopToBottom(view, {static_cast<QWidget*>(view.finishSeal()), view.finishTitle(),
                                                 view.finishSubtitle(), view.openHubButton()});
                    } else {
                        expectTopToBottom(view,
                                          {static_cast<QWidget*>(view.finishSeal()), view.finishTitle(),
                                           view.finishSubtitle(), view.summary(), view.openHubButton()});
                        EXPECT_EQ(view.summary()->icons().size(), 4U);
                        // The number goes in twice: as LocCount, and as the value for the text.
                        // The four are the modules that a new user starts with.
                        EXPECT_EQ(view.summary()->countText(),
                                  q(loc("onboarding.finish.modules", LocCount{4}, 4)));
                        const QString names = q(loc("module.zodiz")) + QStringLiteral(", ") +
                                              q(loc("module.tray")) + QStringLiteral(", ") +
                                              q(loc("module.clipboard")) + QStringLiteral(", ") +
                                              q(loc("module.monitor"));
                        // Icons and a count do not say which modules were chosen; the accessible
                        // name lists them.
                        EXPECT_EQ(accessibleName(view.summary()), names);
                    }
                }
                // Every step starts on its primary button, titled for the step.
                if (view.flow().page() != Page::legalDocument) {
                    EXPECT_EQ(QApplication::focusWidget(), view.primaryButton());
                }
                // The expected title is read from the flow, so this proves that the button follows
                // the flow's present step and not a text set once.
                EXPECT_EQ(view.primaryButton()->title(), q(view.flow().navigation().primaryTitle));
            }
        }
    }
}

// Follows one user from the defaults through a changed choice and back. Both ends are checked, the
// state the widgets report and the colours they paint, so a row that stores its state but does not
// repaint fails too.
TEST_F(OnboardingViewTest, ANewUsersRowsAndTheDotsFollowTheChoiceAndTheStep) {
    TavrinOnboardingView& view = make();
    showActive(host());
    const TavrinTheme& theme = TavrinTheme::dark();
    const QColor accent = toQColor(theme.accent());
    // The track colour is laid over the window colour to get the shade that is really visible.
    const QColor track = toQColor(theme.track().composited(theme.window()));

    // The dots: the current one 16 x 6 in the accent, the others 6 x 6 on the track.
    const auto expectDots = [&](int current) {
        SCOPED_TRACE("step " + std::to_string(current));
        const QImage image = renderWidget(view, TavrinOnboardingView::kWindowSize);
        for (int i = 0; i < 3; ++i) {
            // The rectangles are given from the start of the row of dots and not from the widget's
            // left edge; the sum below adds the missing offset.
            const QRectF dot = view.stepDots()->dotRect(i);
            EXPECT_EQ(dot.size(), i == current ? QSizeF(16, 6) : QSizeF(6, 6)) << "dot " << i;
            // The row of dots counts as 40 wide and is centred in the widget: at a width of 100 it
            // starts at (100 - 40) / 2 = 30. The rest moves the dot's centre into the view's
            // coordinates, where the picture is sampled.
            const QPoint centre =
                view.stepDots()->mapTo(&view, QPoint(0, 0)) +
                QPoint(static_cast<int>((view.stepDots()->width() - 40) / 2.0 + dot.center().x()),
                       static_cast<int>(dot.center().y()));
            EXPECT_TRUE(colorsClose(colorAt(image, centre), i == current ? accent : track, 12))
                << "dot " << i;
        }
        // Steps count from 0 in the code and from 1 for the listener: step 0 is read as 1 of 3.
        EXPECT_EQ(accessibleName(view.stepDots()), q(loc("onboarding.stepLabel", current + 1, 3)));
        QAccessibleInterface* dots = QAccessible::queryAccessibleInterface(view.stepDots());
        ASSERT_NE(dots, nullptr);
        // A screen reader gets one sentence for the whole indicator and no separate dots to step
        // through.
        EXPECT_EQ(dots->childCount(), 0);
    };
    expectDots(0);
    view.primaryButton()->click();
    settle();
    expectDots(1);

    // Four on with the accent border and a live icon; focus off, with neither.
    const QImage image = renderWidget(view, TavrinOnboardingView::kWindowSize);
    for (OnboardingModuleRowView* row : view.moduleRows()) {
        // Written as an exception list, so a program built without one of these two modules still
        // passes.
        const bool on = row->module() != M::cleaner && row->module() != M::focus;
        SCOPED_TRACE(std::string(rawValue(row->module())));
        EXPECT_EQ(row->toggle()->isOn(), on);
        EXPECT_EQ(row->icon()->isLive(), on);
        // An exact 1 or 0 can be expected because the border's animation has run out in settle().
        EXPECT_DOUBLE_EQ(row->borderAmount(), on ? 1.0 : 0.0);
        // The line inside the card's left edge: tinted by the accent's soft tone, or the card's neutral own.
        const QColor shown = colorAt(image, row->mapTo(&view, QPoint(0, row->height() / 2)));
        // Red minus blue measures how far the line is tinted. Above 12 it counts as accent, below
        // 8 as neutral, and the gap between belongs to neither: a difference of 10 fails an "on"
        // row here and an "off" row at the next check.
        EXPECT_EQ(shown.red() - shown.blue() > 12, on) << shown.name().toStdString();
        EXPECT_EQ(std::abs(shown.red() - shown.blue()) < 8, !on) << shown.name().toStdString();
    }

    // A flip of a switch changes the row and the finish page; the summary follows the list's order.
    OnboardingModuleRowView* focusRow = rowOf(view, M::focus);
    ASSERT_NE(focusRow, nullptr);
    focusRow->toggle()->flip();
    settle();
    EXPECT_TRUE(focusRow->icon()->isLive());
    EXPECT_DOUBLE_EQ(focusRow->borderAmount(), 1.0);
    for (OnboardingModuleRowView* row : view.moduleRows()) {
        // Leaves two modules on, one that was on from the start and one switched on just now. The
        // guard on isOn() keeps the flip from turning the others on.
        if (row->module() != M::focus && row->module() != M::tray) {
            if (row->toggle()->isOn()) {
                row->toggle()->flip();
            }
        }
    }
    settle();
    view.primaryButton()->click();
    settle();
    expectDots(2);
    // The tray comes first although focus was the one switched on by hand.
    EXPECT_EQ(accessibleName(view.summary()),
              q(loc("module.tray")) + QStringLiteral(", ") + q(loc("module.focus")));
    EXPECT_EQ(view.summary()->icons().size(), 2U);
    for (TavrinModuleIcon* icon : view.summary()->icons()) {
        EXPECT_TRUE(icon->isLive());
    }
    // Going back shows the choice as it was.
    view.backButton()->click();
    settle();
    // The same row object as before the page change: going forward and back keeps the rows and
    // does not build them again.
    EXPECT_TRUE(focusRow->toggle()->isOn());
    EXPECT_FALSE(view.moduleRows()[0]->toggle()->isOn());
}

// Walks through the whole flow by keyboard alone, and each part starts from the focus that the
// part before left behind. Adding or removing a key press therefore shifts everything after it.
TEST_F(OnboardingViewTest, TheKeyboardGoesRoundInReadingOrderAndEscapeDoesNothing) {
    TavrinOnboardingView& view = make();
    showActive(host());
    ASSERT_EQ(QApplication::focusWidget(), view.primaryButton());

    // Welcome: close, the three links one stop each, then the primary button, and round again.
    const auto stop = [&]() -> std::string {
        QWidget* focus = QApplication::focusWidget();
        if (focus == view.closeButton()) {
            return "close";
        }
        // The notice is one widget with several stops inside, so the focus widget alone does not
        // tell which link is chosen.
        if (focus == view.legalNotice()) {
            const auto link = view.legalNotice()->focusedLink();
            return link ? "link" + std::to_string(*link) : "notice";
        }
        if (focus == view.primaryButton()) {
            return "primary";
        }
        if (focus == view.backButton()) {
            return "back";
        }
        if (focus == view.openHubButton()) {
            return "hub";
        }
        // The panel's widgets are checked for null first. Without that, a window with no focus at
        // all would match a panel that does not exist yet, as both would be null.
        if (view.documentBackButton() != nullptr && focus == view.documentBackButton()) {
            return "documentBack";
        }
        if (view.documentView() != nullptr && focus == view.documentView()->textView()) {
            return "documentText";
        }
        for (OnboardingModuleRowView* row : view.moduleRows()) {
            if (focus == row->toggle()) {
                return "toggle";
            }
        }
        // An unexpected widget is named by its class, so that a failed comparison shows where the
        // focus went.
        return focus != nullptr ? focus->metaObject()->className() : "none";
    };
    // Records the stop after each press; the one it starts from is not in the list.
    const auto tabs = [&](int count, int key = Qt::Key_Tab) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            press(key);
            seen.push_back(stop());
        }
        return seen;
    };
    using Stops = std::vector<std::string>;
    // Six presses for five stops: the sixth lands on the first stop again, which shows that the
    // round closes.
    EXPECT_EQ(tabs(6), (Stops{"close", "link0", "link1", "link2", "primary", "close"}));
    // Begins on the close button, goes round backwards past the primary button and ends on link 1.
    // The Return further down depends on this place.
    EXPECT_EQ(tabs(3, Qt::Key_Backtab), (Stops{"primary", "link2", "link1"}));

    // Escape closes nothing and moves nothing.
    press(Qt::Key_Escape);
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(view.flow().currentStep(), 0);
    // The focus must also still be on link 1 after Escape, or the Return that follows would open
    // something else.
    EXPECT_TRUE(host().isVisible());

    // Return on a link opens its document, with the focus on the panel's back button.
    press(Qt::Key_Return);
    settle();
    ASSERT_EQ(view.flow().page(), Page::legalDocument);
    // Link 1 is the second in the notice, the privacy document.
    EXPECT_EQ(view.flow().shownLegalDocument(), LegalDocument::privacy);
    EXPECT_EQ(stop(), "documentBack");
    // While a document is open, the notice's links are out of the round and the document's text is
    // a stop in it. The last Tab also shows that the text lets go of the key.
    EXPECT_EQ(tabs(3), (Stops{"documentText", "primary", "close"}));
    // The three tabs ended on the close button, so the focus is put back by hand.
    view.documentBackButton()->setFocus(Qt::TabFocusReason);
    // Space on the back button: the welcome content, with the focus back on the link.
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ(view.flow().page(), Page::welcome);
    // Not merely on the notice: the view has to remember which link had opened the document.
    EXPECT_EQ(stop(), "link1");

    // Return on the primary button advances, records the acceptance and starts the step on it.
    view.primaryButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    settle();
    EXPECT_EQ(view.flow().currentStep(), 1);
    // Read from the fixture's defaults, so this shows that the acceptance was stored and not just
    // held by the view.
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));
    EXPECT_EQ(stop(), "primary");
    // Nine presses make one full round: the close button, six switches, Back and the primary
    // button.
    EXPECT_EQ(tabs(9), (Stops{"close", "toggle", "toggle", "toggle", "toggle", "toggle", "toggle", "back",
                              "primary"}));
    // Space presses it too; on the finish page the hub button comes before Back.
    press(Qt::Key_Space);
    settle();
    EXPECT_EQ(view.flow().currentStep(), 2);
    EXPECT_EQ(stop(), "primary");
    EXPECT_EQ(tabs(4), (Stops{"close", "hub", "back", "primary"}));
    press(Qt::Key_Escape);
    // Checked between the two keys, so that the completion counted below can only come from
    // Return.
    EXPECT_EQ(completions_, 0);
    press(Qt::Key_Return);
    EXPECT_EQ(completions_, 1);
    // Finishing by the primary button must not open the hub; that belongs to the hub button.
    EXPECT_EQ(hubOpenings_, 0);
    EXPECT_TRUE(defaults_->boolForKey(ModuleRegistry::kOnboardingCompletedKey));
}

// Compares two pictures of the same view, one with a link chosen and one without, pixel by pixel
// within the notice. Looking at the difference catches an outline drawn by the style wherever it
// appears, which sampling a few points would miss.
TEST_F(OnboardingViewTest, AChosenLinkShowsTheAccentRingAndNoDottedOutline) {
    for (const TavrinAppearance appearance : {TavrinAppearance::dark, TavrinAppearance::light}) {
        SCOPED_TRACE(appearance == TavrinAppearance::dark ? "dark" : "light");
        TavrinOnboardingView& view = make(0, appearance);
        showActive(host());
        OnboardingLegalNotice* notice = view.legalNotice();
        const QRect noticeArea = inView(notice, &view);
        const QColor accent = toQColor(TavrinTheme::builtIn(appearance).accent());
        // With no link chosen: the picture a chosen link changes only by its ring.
        ASSERT_TRUE(notice->focusedLinkRects().empty());
        // Taken before any link is chosen, and used as the reference for all three links.
        const QImage plain = renderWidget(view, TavrinOnboardingView::kWindowSize);
        for (int link = 0; link < 3; ++link) {
            SCOPED_TRACE("link " + std::to_string(link));
            notice->focusLink(link);
            QCoreApplication::processEvents();
            // One rectangle for each line the link runs over, in the notice's own coordinates. A
            // link broken across two lines therefore has two rings.
            const std::vector<QRect> lines = notice->focusedLinkRects();
            ASSERT_FALSE(lines.empty());
            std::vector<QRect> texts;
            std::vector<QRect> rings;
            for (const QRect& line : lines) {
                texts.push_back(line.translated(noticeArea.topLeft()));
                const QRect ring =
                    OnboardingLegalNotice::focusRingRect(line).translated(noticeArea.topLeft());
                // A widget paints only within its own area, so a ring that reached over the
                // notice's edge would be cut off.
                EXPECT_TRUE(noticeArea.contains(ring));
                rings.push_back(ring);
            }
            const QImage chosen = renderWidget(view, TavrinOnboardingView::kWindowSize);
            for (const QRect& ring : rings) {
                const int middle = ring.center().y();
                // Sampled half-way up the two sides, away from the rounded corners, where the
                // ring's colour would be blended with the ground.
                EXPECT_TRUE(colorsClose(colorAt(chosen, {ring.left(), middle}), accent, 24));
                EXPECT_TRUE(colorsClose(colorAt(chosen, {ring.right(), middle}), accent, 24));
            }
            // The ring lies around the link's text and changes nothing else: no
            // outline of the toolkit's along the text's edge.
            const auto within = [](const std::vector<QRect>& rects, QPoint point) {
                // True when the point lies in any of the rectangles, since a link may have more
                // than one.
                return std::any_of(rects.begin(), rects.end(),
                                   [point](const QRect& rect) { return rect.contains(point); });
            };
            // Around the text the ring may change anything; on the text only its
            // rounded corners may shade the text's corners, faintly; elsewhere
            // nothing changes.
            int strayPixels = 0;
            // Up to and including bottom() and right(), which in a QRect are the last pixels
            // inside.
            for (int y = noticeArea.top(); y <= noticeArea.bottom(); ++y) {
                for (int x = noticeArea.left(); x <= noticeArea.right(); ++x) {
                    const QPoint point(x, y);
                    const bool onText = within(texts, point);
                    // A pixel inside the ring's rectangle but off the text is free to change. One
                    // that is in both is not skipped: it is compared below with a tolerance of 24,
                    // and pixels outside both with 2.
                    if (within(rings, point) && !onText) {
                        continue;
                    }
                    if (!colorsClose(colorAt(chosen, point), colorAt(plain, point), onText ? 24 : 2)) {
                        ++strayPixels;
                    }
                }
            }
            // Counted in the loop and checked once, so a stray outline gives one message with its
            // size instead of one for each pixel.
            EXPECT_EQ(strayPixels, 0);
        }
    }
}

TEST_F(OnboardingViewTest, NoticeLinksOpenOnlyTheirDocumentsAsWrittenAndBackReturns) {
    TavrinOnboardingView& view = make();
    showActive(host());
    // The number of times the mark has begun to draw itself. The test measures from here, so the
    // absolute value does not matter.
    const int firstRun = view.brandMark()->run();
    struct Case {
        const char* link;
        std::optional<LegalDocument> opens;
    };
    const Case cases[] = {
        {"tavrin-legal://Privacy", LegalDocument::privacy},
        {"tavrin-legal://ThirdPartyNotices", LegalDocument::thirdPartyNotices},
        {"tavrin-legal://Terms/any?x=1", LegalDocument::terms},
        {"TAVRIN-LEGAL://Terms", std::nullopt},
        {"tavrin-legal://terms", std::nullopt},
        {"tavrin-legal:", std::nullopt},
        {"https://example.com", std::nullopt},
    };
    int runs = firstRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Sent as a signal, because the notice itself contains none of the refused links.
        Q_EMIT view.legalNotice()->linkActivated(QString::fromUtf8(c.link));
        settle();
        EXPECT_EQ(view.flow().shownLegalDocument(), c.opens);
        // A refused link leaves the welcome page in place. There is no document to close, so the
        // rest of the loop body does not apply.
        if (!c.opens) {
            EXPECT_EQ(view.currentPage(), view.page(Page::welcome));
            continue;
        }
        ASSERT_EQ(view.currentPage(), view.page(Page::legalDocument));
        EXPECT_EQ(view.documentView()->document(), *c.opens);
        EXPECT_EQ(view.documentTitle()->text(), q(loc(titleKey(*c.opens))));
        view.documentBackButton()->click();
        settle();
        EXPECT_EQ(view.currentPage(), view.page(Page::welcome));
        // The brand mark draws itself again each time the welcome content comes back.
        EXPECT_EQ(view.brandMark()->run(), ++runs);
    }
    // The primary button on a document: accepted, the document closed, the next step.
    Q_EMIT view.legalNotice()->linkActivated(QStringLiteral("tavrin-legal://Terms"));
    settle();
    // Pressed while the document is still open, without going back first.
    view.primaryButton()->click();
    settle();
    EXPECT_EQ(view.flow().currentStep(), 1);
    EXPECT_EQ(view.flow().shownLegalDocument(), std::nullopt);
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));
    // Back on step 0 from step 1: the mark draws itself again.
    view.backButton()->click();
    settle();
    // "runs" was last raised by the third document that was opened and closed. One more here means
    // that the refused links, and the document left through the primary button, did not start the
    // drawing again.
    EXPECT_EQ(view.brandMark()->run(), runs + 1);
    EXPECT_EQ(view.legalNotice()->linkColorShown(), toQColor(TavrinTheme::dark().accentText()));
}

// Assistive tools find each link of the notice as a link of its own, with
// its words and where they lie, and pressing one opens its document.
TEST_F(OnboardingViewTest, TheNoticesLinksAreLinksToAssistiveTools) {
    // The expected names below are written out in English, so the language must be set before the
    // view is made.
    useLanguage("en");
    TavrinOnboardingView& view = make();
    showActive(host());
    OnboardingLegalNotice* notice = view.legalNotice();
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(spoken, nullptr);
    // The whole sentence is read as well, so the links are an addition and not a replacement for
    // the notice's text.
    EXPECT_TRUE(
        spoken->text(QAccessible::Name).startsWith(QStringLiteral("By continuing you accept the Terms")));
    ASSERT_EQ(spoken->childCount(), 3);
    const QStringList words{QStringLiteral("Terms of Use"), QStringLiteral("Privacy Policy"),
                            QStringLiteral("Third-Party Notices")};
    // Accessible rectangles are in screen coordinates, so the notice's area is mapped to the
    // screen for the comparison.
    const QRect shown(notice->mapToGlobal(QPoint(0, 0)), notice->size());
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* link = spoken->child(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), words[i]);
        // The tree has to agree in both directions: down by index, up by parent, and by position
        // below. The interfaces are compared as pointers, so the same link must give the same
        // object each time it is asked for.
        EXPECT_EQ(link->parent(), spoken);
        EXPECT_EQ(spoken->indexOfChild(link), i);
        EXPECT_TRUE(shown.contains(link->rect())) << i;
        EXPECT_EQ(spoken->childAt(link->rect().center().x(), link->rect().center().y()), link);
        ASSERT_NE(link->actionInterface(), nullptr);
        EXPECT_EQ(link->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
    }
    // Chosen from the keyboard: the chosen link is the focused one.
    notice->focusLink(2);
    // The keyboard's choice and the accessible focus must be one and the same, asked from the link
    // and from the notice.
    EXPECT_TRUE(spoken->child(2)->state().focused);
    EXPECT_EQ(spoken->focusChild(), spoken->child(2));

    // The way an assistive tool follows a link, with neither a mouse nor a key event. It must end
    // in the same document as a click.
    spoken->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(view.flow().shownLegalDocument(), LegalDocument::privacy);
}

// Switches the language twice in a running view, once with a document open and once with a changed
// choice. Texts must be replaced in place: a view that rebuilt itself from its starting values
// would lose the step, the document or the switch.
TEST_F(OnboardingViewTest, ALanguageChangeMidWayKeepsTheStepTheChoiceAndTheDocument) {
    useLanguage("en");
    TavrinOnboardingView& view = make();
    showActive(host());
    Q_EMIT view.legalNotice()->linkActivated(QStringLiteral("tavrin-legal://Privacy"));
    settle();
    const QString english = view.documentTitle()->text();
    // No settle() afterwards: the new texts must be there once the pending events are processed,
    // without an animation.
    useLanguage("es");
    EXPECT_EQ(view.flow().shownLegalDocument(), LegalDocument::privacy);
    EXPECT_EQ(view.currentPage(), view.page(Page::legalDocument));
    EXPECT_EQ(view.documentTitle()->text(), q(loc("legal.privacy")));
    // Comparing with loc() alone would also pass if both languages gave the same text, so the
    // title must differ from the English one too.
    EXPECT_NE(view.documentTitle()->text(), english);
    EXPECT_EQ(view.primaryButton()->title(), q(loc("onboarding.welcome.btn")));

    view.primaryButton()->click();
    settle();
    rowOf(view, M::focus)->toggle()->flip();
    settle();
    useLanguage("en");
    EXPECT_EQ(view.flow().currentStep(), 1);
    EXPECT_TRUE(rowOf(view, M::focus)->toggle()->isOn());
    // Written out and not taken from loc(), which proves that the language really changed back.
    EXPECT_EQ(rowOf(view, M::focus)->nameText()->text(), QStringLiteral("Focus"));
    EXPECT_EQ(accessibleName(rowOf(view, M::focus)->toggle()), QStringLiteral("Focus"));
    EXPECT_EQ(view.modulesTitle()->text(), q(loc("onboarding.modules.title")));
    EXPECT_EQ(accessibleName(view.stepDots()), q(loc("onboarding.stepLabel", 2, 3)));
    EXPECT_EQ(view.backButton()->title(), QStringLiteral("Back"));
    // The page was laid out for the Spanish texts, so the fit is checked again after the change.
    expectFits(view, view.currentPage());
}

// Runs the same page change with and without reduced motion. At 0.175 seconds the two must differ,
// and after settling both must be at rest, since a clock that goes on ticking would keep the
// program repainting for nothing.
TEST_F(OnboardingViewTest, ChangesMoveOnTheFrameClockAndNothingTicksOnceSettled) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Installed before the view is made and held for this round of the loop. It has to stay a
        // named variable, as a temporary would be gone before the view asks.
        Installation motion = ViewTiming::installReducesMotion([reduced] { return reduced; });
        TavrinOnboardingView& view = make();
        showActive(host());
        EXPECT_FALSE(ticking()) << "the settled welcome step";

        view.primaryButton()->click();
        // Checked without advancing the loop: the click itself starts the change.
        EXPECT_TRUE(view.isChangingPage());
        EXPECT_TRUE(view.frameClock().isTicking());
        // Half-way the two pages are both faintly there; the dots are on their way.
        loop_.advance(0.075);
        QCoreApplication::processEvents();
        // Wide limits: it only matters that the change is neither at its start nor at its end, so
        // both kinds of motion pass with their different curves.
        EXPECT_GT(view.pageChangeAmount(), 0.05);
        EXPECT_LT(view.pageChangeAmount(), 0.95);
        EXPECT_GT(view.stepDots()->currentAmount(1), 0.05);
        EXPECT_LT(view.stepDots()->currentAmount(1), 0.95);
        // The reduced ease is over in 0.15 s; the spring takes longer.
        for (int i = 0; i < 6; ++i) {
            // Six frames of 1/60 second are 0.1. With the 0.075 from before, that makes 0.175
            // seconds since the click, just past the 0.15 of the reduced ease.
            loop_.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(view.isChangingPage(), !reduced);
        settle();
        EXPECT_FALSE(view.isChangingPage());
        EXPECT_EQ(QApplication::focusWidget(), view.primaryButton());
        EXPECT_FALSE(ticking()) << "the settled module step";
    }
}

// Covers the window with and without translucency, and checks both what the view reports and the
// pixels. The liquid look and the raised contrast have expectations of their own further down.
TEST_F(OnboardingViewTest, TheWindowFollowsTheAppearanceOneTurnLaterWithOrWithoutACompositor) {
    struct Case {
        bool translucent;
        TavrinAppearance appearance;
        bool increaseContrast;
        const char* name;
    };
    const Case cases[] = {
        {true, TavrinAppearance::liquid, false, "liquid"},
        {true, TavrinAppearance::dark, true, "contrast"},
        {false, TavrinAppearance::light, false, "opaque"},
    };
    useLanguage("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavrinOnboardingView& view = make(0, c.appearance, c.increaseContrast, c.translucent);
        HostWindow& window = host();
        const WindowAppearanceSetter& setter = view.appearanceSetter();
        // Plain show() instead of showActive(), which processes events and would let the moment
        // checked next go by.
        window.show();
        // Not at once: one turn of the event loop later.
        EXPECT_NE(setter.applied(), c.appearance);
        QCoreApplication::processEvents();
        settle();
        EXPECT_EQ(setter.applied(), c.appearance);
        const QColor ground = window.palette().color(QPalette::Window);
        // The palette's ground must be bright exactly when the appearance is the light one, so one
        // line serves all three cases.
        EXPECT_EQ(ground.lightness() > 128, c.appearance == TavrinAppearance::light)
            << ground.name().toStdString();
        // Without a compositor nothing lies behind the window, so it has to paint its own ground.
        // Over one, a filled ground would hide the transparency.
        EXPECT_EQ(window.autoFillBackground(), !c.translucent);
        EXPECT_EQ(view.hasRoundedCorners(), c.translucent);

        const TavrinTheme& theme = TavrinTheme::builtIn(c.appearance);
        const QImage image = renderWidget(view, TavrinOnboardingView::kWindowSize);
        saveViewImage(image, QStringLiteral("TavrinOnboardingView"), QStringLiteral("welcome"),
                      QString::fromUtf8(c.name) + QStringLiteral("-en"));
        // A spot used as bare ground, level with neither the top line nor the rounded corners.
        const QPoint blank(330, 80);
        if (c.appearance == TavrinAppearance::liquid) {
            // Over a compositor the liquid look is its tint at half opacity over what lies behind.
            const QColor tint = colorAt(image, blank);
            // Half of 255, rounded up to 128, with a little room for blending.
            EXPECT_NEAR(tint.alpha(), 128, 2);
            QColor expected = toQColor(TavrinTokens::liquidTint);
            // The expected colour takes over the measured alpha, which was checked above, so that
            // this comparison is about the tint alone.
            expected.setAlpha(tint.alpha());
            EXPECT_TRUE(colorsClose(tint, expected, 3)) << tint.name().toStdString();
        } else {
            EXPECT_TRUE(colorsClose(colorAt(image, blank), toQColor(theme.window()), 2));
        }
        if (c.translucent) {
            EXPECT_EQ(colorAt(image, {1, 1}).alpha(), 0) << "a rounded corner";
        } else {
            // Square corners: the line runs to the very corner.
            EXPECT_EQ(colorAt(image, {0, 0}).alpha(), 255);
            // The second point is half-way down the left edge of the 580 high view, where the line
            // is undisturbed.
            EXPECT_TRUE(colorsClose(colorAt(image, {0, 0}), colorAt(image, {0, 290}), 2));
        }
        if (c.increaseContrast) {
            // With more contrast the edge takes the strong line in place of the hairline.
            EXPECT_TRUE(colorsClose(colorAt(image, {330, 0}),
                                    toQColor(theme.strongLine().composited(theme.window())), 6));
            EXPECT_TRUE(colorsClose(view.legalNotice()->palette().color(QPalette::WindowText),
                                    toQColor(theme.textSecondary()), 1));
        }
    }
}

// Presses the controls, links and the document's text do not take move the
// window; the rest fall through to it.
TEST_F(OnboardingViewTest, PressesOutsideControlsLinksAndTextFallThroughToTheWindow) {
    useLanguage("en");
    TavrinOnboardingView& view = make();
    HostWindow& window = host();
    showActive(window);
    // Sends a move, a press and a release, and tells whether the press reached the window. The
    // result comes from the window's counter, so it holds however many widgets passed the event
    // on.
    const auto pressAt = [&](QWidget* target, QPoint at) {
        const int before = window.presses;
        // A real pointer arrives before it presses, and a label with links works out from the move
        // what lies under it.
        QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers to the given widget and climbs through its parents while they
        // ignore the press, which is the fall-through that is tested.
        QApplication::sendEvent(target, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
        return window.presses > before;
    };
    const auto deepest = [&](QPoint inView) {
        // sendEvent() does not look for the widget under the point, so that is done here. Null
        // means that no child lies there, and the view itself gets the press.
        QWidget* child = view.childAt(inView);
        return child != nullptr ? child : &view;
    };
    const auto pressInView = [&](QPoint at) {
        QWidget* target = deepest(at);
        // Mouse events carry positions in the coordinates of the widget that receives them.
        return pressAt(target, target->mapFrom(&view, at));
    };
    EXPECT_TRUE(pressInView({330, 20})) << "the header's ground";
    EXPECT_TRUE(pressInView(inView(view.badges()[1], &view).center())) << "a badge";
    EXPECT_TRUE(pressInView(inView(view.welcomeTitle(), &view).center())) << "the title";
    EXPECT_FALSE(pressInView(inView(view.primaryButton(), &view).center())) << "the primary button";
    // The press on the primary button also did its work. An ASSERT, as the checks on the rows need
    // the module page.
    ASSERT_EQ(view.flow().currentStep(), 1);
    settle();
    OnboardingModuleRowView* row = view.moduleRows()[0];
    // The text takes up most of what looks clickable in a row, yet a press there belongs to the
    // window.
    EXPECT_TRUE(pressInView(inView(row->descriptionText(), &view).center())) << "a row's text";
    EXPECT_TRUE(row->toggle()->isOn()) << "only the switch changes the choice";
    EXPECT_FALSE(pressInView(inView(row->toggle(), &view).center())) << "a switch";
    // Taken by the switch and acted on: the first module was on and is now off.
    EXPECT_FALSE(row->toggle()->isOn());
    EXPECT_FALSE(pressInView(inView(view.closeButton(), &view).center())) << "the close button";
    // The view only reports the wish to close; here the callback counts and the window stays.
    EXPECT_EQ(closes_, 1);
}

TEST_F(OnboardingViewTest, TheHubButtonFinishesFirstAndThenOpensTheHub) {
    // Starts on the finish page directly, with the choice as a new user has it.
    TavrinOnboardingView& view = make(2);
    showActive(host());
    ASSERT_EQ(view.flow().page(), Page::finish);
    view.openHubButton()->click();
    // No settle() before this: both callbacks run within the click. Completion has to be first, so
    // that the hub opens on a state that is already saved.
    EXPECT_EQ(events_, (std::vector<std::string>{"complete", "hub"}));
    EXPECT_TRUE(defaults_->boolForKey(ModuleRegistry::kOnboardingCompletedKey));
    // The store was empty at the start, so a value here shows that finishing has saved a layout.
    EXPECT_TRUE(store_->saved.has_value());
    EXPECT_FALSE(registry_.isAwaitingConsent());
    // Handed back: the view takes no further act.
    view.primaryButton()->click();
    // Still one: the press that came after completion was ignored.
    EXPECT_EQ(completions_, 1);
}

TEST_F(OnboardingViewTest, ScreenReadersHearTheBrandAndTheControlsButNotTheIcons) {
    TavrinOnboardingView& view = make();
    showActive(host());
    EXPECT_EQ(accessibleName(view.brandMark()), QStringLiteral("Tavrin"));
    for (OnboardingFeatureBadge* badge : view.badges()) {
        QAccessibleInterface* icon = QAccessible::queryAccessibleInterface(badge->icon());
        ASSERT_NE(icon, nullptr);
        // The icons repeat what the badge's title says. Marked invisible and left without a name,
        // they are passed over by a screen reader.
        EXPECT_TRUE(icon->state().invisible);
        EXPECT_TRUE(icon->text(QAccessible::Name).isEmpty());
    }
    // The rows can be asked while the welcome page is shown, as the module page exists before it
    // is reached.
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(view.moduleRows()[0]->toggle());
    ASSERT_NE(toggle, nullptr);
    // The state is spoken as a word in the user's language. The first row is on for a new user and
    // the last one is off, which gives one example of each.
    EXPECT_EQ(toggle->text(QAccessible::Value), q(loc("a11y.on")));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(view.moduleRows().back()->toggle())->text(QAccessible::Value),
        q(loc("a11y.off")));
}

// A click on a link of the notice is the notice's: it opens the document.
// A press on the notice's plain text, like one on the document's text, is
// not the window's either way round: the text is the notice's to ignore and
// the window's to move with, the document's text is selectable.
// The notice is read as Markdown for its links; markup in its text stays text.
TEST_F(OnboardingViewTest, TheNoticeShowsHtmlAsTextAndKeepsItsLinks) {
    const struct {
        QString markdown;
        QString shown;
    } cases[] = {
        {QStringLiteral("a <b>bold</b> word"), QStringLiteral("a <b>bold</b> word")},
        {QStringLiteral("<img src=\"file:///etc/passwd\">"),
         QStringLiteral("<img src=\"file:///etc/passwd\">")},
        {QStringLiteral("<!-- hidden --> seen"), QStringLiteral("<!-- hidden --> seen")},
        {QStringLiteral("already \\<i>escaped"), QStringLiteral("already <i>escaped")},
        {QStringLiteral("a backslash \\\\<i>then"), QStringLiteral("a backslash \\<i>then")},
        {QStringLiteral("see the [Terms](tavrin-legal://Terms) <br>"), QStringLiteral("see the Terms <br>")},
    };
    // Two of the cases turn on backslashes, which C++ doubles in the source. One backslash before
    // a tag already escapes it and must not be escaped again. Two are an escaped backslash, so the
    // tag after them still has to be made into text.
    for (const auto& c : cases) {
        QTextDocument document;
        // Checked through Qt's own Markdown reader and not by comparing the escaped string, so
        // what counts is the text a reader would see.
        document.setMarkdown(OnboardingLegalNotice::withoutHtml(c.markdown));
        EXPECT_EQ(document.toPlainText().trimmed(), c.shown) << c.markdown.toStdString();
    }
    OnboardingLegalNotice notice;
    // An HTML link is shown as text and must not count as a link; the Markdown one beside it must.
    notice.setMarkdown(QStringLiteral("<a href=\"https://example.com\">x</a> [Terms](tavrin-legal://Terms)"));
    EXPECT_EQ(notice.links(), QStringList{QStringLiteral("tavrin-legal://Terms")});
}

// Only the links of the notice are markup: an image, a heading or emphasis
// shows as the words it holds, and a link's target cannot leave its quotes.
TEST_F(OnboardingViewTest, TheNoticeKeepsOnlyItsLinksAsMarkup) {
    OnboardingLegalNotice notice;
    // The link's target holds a double quote followed by what would be an attribute of its own, if
    // the quote went into the HTML as it stands.
    notice.setMarkdown(QStringLiteral("# Head\n\nsee ![pic](file:///tmp/pic.png) **the** "
                                      "[Terms](tavrin-legal://Terms\"onmouseover=\"x)"));
    const QString shown = notice.text();
    EXPECT_FALSE(shown.contains(QStringLiteral("<img"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<h1"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<b>"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("\"onmouseover"))) << shown.toStdString();
    QTextDocument document;
    document.setHtml(shown);
    // Reading the HTML back shows what is left: the heading is a plain line, the picture adds no
    // text, and the emphasis is gone from "the".
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Head\nsee the Terms"));
    EXPECT_EQ(notice.links().size(), 1);
}

TEST_F(OnboardingViewTest, AClickOnALinkOpensItsDocumentAndThePlainTextMovesTheWindow) {
    useLanguage("en");
    TavrinOnboardingView& view = make();
    HostWindow& window = host();
    showActive(window);
    OnboardingLegalNotice* notice = view.legalNotice();
    // Sends a single event, so that the test can look at the window's counter between press and
    // release.
    const auto send = [&](QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    // The first line of the notice, left to right, until the pointer is over a link.
    const int line = notice->height() / 4;
    std::optional<QPoint> onLink;
    std::optional<QPoint> onText;
    // The link's place depends on font and language, so it is searched for in steps of 3 pixels.
    // The search ends at the first link.
    for (int x = 2; x < notice->width() && !onLink; x += 3) {
        send(notice, QEvent::MouseMove, {x, line}, Qt::NoButton, Qt::NoButton);
        if (!notice->hoveredLink().isEmpty()) {
            // A few pixels further in, so that the click does not fall on the link's very edge.
            onLink = QPoint(x + 4, line);
        } else if (!onText && x > notice->width() / 8) {
            // The first point without a link beyond the left eighth of the notice, which keeps it
            // away from the margin.
            onText = QPoint(x, line);
        }
    }
    ASSERT_TRUE(onLink && onText);
    const int before = window.presses;
    // The search left the pointer over the link, so it is moved back to the text before the press.
    send(notice, QEvent::MouseMove, *onText, Qt::NoButton, Qt::NoButton);
    send(notice, QEvent::MouseButtonPress, *onText, Qt::LeftButton, Qt::LeftButton);
    send(notice, QEvent::MouseButtonRelease, *onText, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window.presses, before + 1) << "the plain text moves the window";
    EXPECT_EQ(view.flow().page(), Page::welcome);

    // Moved again for the same reason: the notice must know that a link lies under the pointer
    // before the button goes down.
    send(notice, QEvent::MouseMove, *onLink, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(notice->hoveredLink(), QStringLiteral("tavrin-legal://Terms"));
    send(notice, QEvent::MouseButtonPress, *onLink, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window.presses, before + 1) << "a link is the notice's";
    // The press alone has not opened anything yet; the click is complete with the release.
    send(notice, QEvent::MouseButtonRelease, *onLink, Qt::LeftButton, Qt::NoButton);
    settle();
    ASSERT_EQ(view.flow().shownLegalDocument(), LegalDocument::terms);

    // In a QTextEdit the mouse events go to the viewport and not to the widget itself.
    QWidget* text = view.documentView()->textView()->viewport();
    const QPoint inText = text->rect().center();
    send(text, QEvent::MouseButtonPress, inText, Qt::LeftButton, Qt::LeftButton);
    send(text, QEvent::MouseButtonRelease, inText, Qt::LeftButton, Qt::NoButton);
    // Still the one press from the plain text: the document's text took this one.
    EXPECT_EQ(window.presses, before + 1) << "the document's text is selectable";
}

#include "TavrinOnboardingViewTests.moc"
