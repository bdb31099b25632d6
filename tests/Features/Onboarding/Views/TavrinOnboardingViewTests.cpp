#include "Features/Onboarding/Views/TavrinOnboardingView.h"

#include "Core/Localization/Loc.h"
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
#include "Shared/UIComponents/Views/LegalDocumentView.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinLogoStrokeAnimationView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Support/FoundationFixtures.h"
#include "Support/QtTestApp.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace tavrin::testing;
using M = TavrinModuleID;
using Page = OnboardingFlow::Page;

namespace {

constexpr const char* kSuite = "com.tavrin.zodiz.tests";

class MemoryLayoutStore final : public ModuleLayoutStore {
public:
    std::optional<TavrinModuleLayout> loadLayout() override { return saved; }
    void saveLayout(const TavrinModuleLayout& layout) override { saved = layout; }
    std::optional<TavrinModuleLayout> saved;
};

// A window to put the view in, as the onboarding window does: it records
// the presses nothing inside took (those move the real window).
class HostWindow final : public QWidget {
public:
    explicit HostWindow(bool translucent) {
        if (translucent) {
            setAttribute(Qt::WA_TranslucentBackground);
        }
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
};

QString accessibleName(QObject* object) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(object);
    return element != nullptr ? element->text(QAccessible::Name) : QString();
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Where a widget lies in the view.
QRect inView(const QWidget* widget, const QWidget* view) {
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
}

class OnboardingViewTest : public ::testing::Test {
protected:
    OnboardingViewTest() { qtTestApp(); }

    void useLanguage(const std::string& language) {
        texts_.localization->setLanguage(language, false);
        QCoreApplication::processEvents();
    }

    TavrinOnboardingView& make(int step = 0, TavrinAppearance appearance = TavrinAppearance::dark,
                               bool increaseContrast = false, QWidget* host = nullptr) {
        view_ = std::make_unique<TavrinOnboardingView>(
            TavrinOnboardingView::Dependencies{.defaults = *defaults_,
                                               .registry = registry_,
                                               .clock = clock_,
                                               .localization = *texts_.localization},
            step, [this] { ++completions_; }, [this] { ++closes_; }, [this] { ++hubOpenings_; }, host);
        TavrinTheme theme = TavrinTheme::builtIn(appearance);
        theme.increaseContrast = increaseContrast;
        ViewEnvironment::setTheme(host != nullptr ? host : view_.get(), theme, TavrinAccentRole::brand);
        return *view_;
    }

    // Shown, active and at rest, so focus and the frame clock behave as on screen.
    void showActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(processEventsUntil([&] { return window.isActiveWindow(); }));
        settle();
    }

    // Lets every animation run out.
    void settle() {
        for (int i = 0; i < 200; ++i) {
            loop_.advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
    }

    void press(int key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier,
                       key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier,
                     key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(target, &up);
        QCoreApplication::processEvents();
    }

    // The view driven to a page the way a user gets there.
    void goTo(TavrinOnboardingView& view, const std::string& page) {
        if (page == "legal-terms") {
            Q_EMIT view.legalNotice()->linkActivated(QStringLiteral("tavrin-legal://Terms"));
        } else if (page == "modules") {
            view.primaryButton()->click();
        } else if (page == "finish" || page == "finish-none") {
            view.primaryButton()->click();
            if (page == "finish-none") {
                for (OnboardingModuleRowView* row : view.moduleRows()) {
                    if (row->toggle()->isOn()) {
                        row->toggle()->flip();
                    }
                }
            }
            view.primaryButton()->click();
        }
        settle();
    }

    AppTexts texts_;
    TempDir dir_;
    std::unique_ptr<platform::FileUserDefaultsProvider> provider_ =
        std::make_unique<platform::FileUserDefaultsProvider>(dir_.path(), "com.tavrin.zodiz");
    std::shared_ptr<platform::UserDefaults> defaults_ = provider_->suite(kSuite);
    platform::testing::FakeClock clock_{800'000'000.0};
    platform::testing::ManualRunLoop loop_{&clock_};
    Installation timing_ = ViewTiming::install(loop_, clock_);
    std::shared_ptr<MemoryLayoutStore> store_ = std::make_shared<MemoryLayoutStore>();
    ModuleRegistry registry_{store_, [] { return ModuleLayoutMigration::newUserLayout(); }};
    std::unique_ptr<TavrinOnboardingView> view_;
    int completions_ = 0;
    int closes_ = 0;
    int hubOpenings_ = 0;
};

// Every visible piece of `page` lies inside the page area, and no text that
// may not be cut is shorter than its lines need.
void expectFits(const TavrinOnboardingView& view, QWidget* page) {
    const QRect area = inView(view.pageArea(), &view);
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(page) || child->size().isEmpty()) {
            continue;
        }
        EXPECT_TRUE(area.contains(inView(child, &view)))
            << child->metaObject()->className() << " at " << inView(child, &view).x() << ","
            << inView(child, &view).y() << " " << child->width() << "x" << child->height()
            << " outside the area";
        if (auto* text = dynamic_cast<PlainTextBlock*>(child); text != nullptr && !text->lineLimit()) {
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
        }
    }
}

// Top to bottom, each widget strictly below the one before.
void expectTopToBottom(const TavrinOnboardingView& view, const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_GE(inView(order[i], &view).top(), inView(order[i - 1], &view).bottom())
            << "piece " << i << " is not below piece " << i - 1;
    }
}

} // namespace

TEST_F(OnboardingViewTest, EveryPageShowsItsTextsInOrderAndFitsInBothLanguages) {
    struct Case {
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
                TavrinOnboardingView& view = make(0, appearance);
                HostWindow host(true);
                view.setParent(&host);
                host.resize(TavrinOnboardingView::kWindowSize);
                showActive(host);
                goTo(view, c.page);
                ASSERT_EQ(view.flow().page(), c.shown);
                ASSERT_EQ(view.currentPage(), view.page(c.shown));
                ASSERT_FALSE(view.isChangingPage());

                const QImage image = renderWidget(view, TavrinOnboardingView::kWindowSize);
                saveViewImage(image, QStringLiteral("TavrinOnboardingView"), QString::fromUtf8(c.page),
                              appearanceName + QLatin1Char('-') + QString::fromUtf8(language));
                ASSERT_EQ(image.size(), QSize(660, 580));
                const TavrinTheme& theme = TavrinTheme::builtIn(appearance);
                // A card with rounded corners and a line inside its edge.
                EXPECT_EQ(colorAt(image, {1, 1}).alpha(), 0);
                EXPECT_TRUE(colorsClose(colorAt(image, {330, 0}),
                                        toQColor(theme.hairline().composited(theme.window())), 6));
                EXPECT_TRUE(colorsClose(colorAt(image, {330, 3}), toQColor(theme.window()), 2));

                // The header: the product and the close button, named for screen readers.
                ASSERT_NE(view.closeButton(), nullptr);
                EXPECT_TRUE(view.closeButton()->isVisible());
                EXPECT_EQ(accessibleName(view.closeButton()), q(loc("onboarding.close")));
                EXPECT_EQ(view.closeButton()->diameter(), 26);

                QWidget* page = view.currentPage();
                expectFits(view, page);
                const QRect area = inView(view.pageArea(), &view);
                EXPECT_GE(area.top(), inView(view.headerBar(), &view).bottom());
                EXPECT_LE(area.bottom(), inView(view.navigationBar(), &view).top());

                const std::string name = c.page;
                if (name == "welcome") {
                    std::vector<QWidget*> order{view.brandMark(), view.welcomeTitle(),
                                                view.welcomeSubtitle()};
                    EXPECT_EQ(view.welcomeTitle()->text(), q(loc("onboarding.welcome.title")));
                    EXPECT_EQ(view.welcomeSubtitle()->text(), q(loc("onboarding.welcome.subtitle")));
                    ASSERT_EQ(view.badges().size(), 3U);
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_EQ(view.badges()[i]->title(),
                                  q(loc("onboarding.welcome.feature" + std::to_string(i + 1))));
                        EXPECT_TRUE(view.badges()[i]->icon()->isLive());
                        if (i > 0) {
                            EXPECT_GT(inView(view.badges()[i], &view).left(),
                                      inView(view.badges()[i - 1], &view).right());
                        }
                    }
                    order.push_back(view.badges()[0]);
                    order.push_back(view.legalNotice());
                    expectTopToBottom(view, order);
                    EXPECT_EQ(view.legalNotice()->textFormat(), Qt::MarkdownText);
                    EXPECT_FALSE(view.legalNotice()->openExternalLinks());
                    EXPECT_EQ(view.legalNotice()->links(),
                              QStringList({QStringLiteral("tavrin-legal://Terms"),
                                           QStringLiteral("tavrin-legal://Privacy"),
                                           QStringLiteral("tavrin-legal://ThirdPartyNotices")}));
                    EXPECT_FALSE(view.backButton()->isVisible());
                } else if (name == "legal-terms") {
                    EXPECT_EQ(view.documentTitle()->text(), q(loc("legal.terms")));
                    EXPECT_EQ(view.documentView()->document(), LegalDocument::terms);
                    EXPECT_GT(view.documentView()->blockCount(), 1);
                    EXPECT_EQ(view.documentView()->height(), 300);
                    EXPECT_EQ(view.documentBackButton()->title(), q(loc("onboarding.back")));
                    expectTopToBottom(view,
                                      {static_cast<QWidget*>(view.documentTitle()), view.documentView()});
                    EXPECT_EQ(QApplication::focusWidget(), view.documentBackButton());
                } else if (name == "modules") {
                    EXPECT_EQ(view.modulesTitle()->text(), q(loc("onboarding.modules.title")));
                    EXPECT_EQ(view.modulesSubtitle()->text(), q(loc("onboarding.modules.subtitle")));
                    std::vector<QWidget*> order{view.modulesTitle(), view.modulesSubtitle()};
                    ASSERT_EQ(view.moduleRows().size(), 6U);
                    for (std::size_t i = 0; i < 6; ++i) {
                        const TavrinModuleManifest& manifest = TavrinModuleManifest::all()[i];
                        OnboardingModuleRowView* row = view.moduleRows()[i];
                        EXPECT_EQ(row->module(), manifest.id);
                        EXPECT_EQ(row->nameText()->text(), q(loc(manifest.nameKey)));
                        EXPECT_EQ(row->descriptionText()->text(), q(loc(manifest.descriptionKey)));
                        EXPECT_EQ(accessibleName(row->toggle()), q(loc(manifest.nameKey)));
                        order.push_back(row);
                    }
                    expectTopToBottom(view, order);
                    EXPECT_TRUE(view.backButton()->isVisible());
                } else {
                    const bool none = name == "finish-none";
                    EXPECT_EQ(view.finishTitle()->text(), q(loc("onboarding.finish.title")));
                    EXPECT_EQ(view.finishSubtitle()->text(), q(loc("onboarding.finish.subtitle")));
                    EXPECT_EQ(view.openHubButton()->title(), q(loc("onboarding.finish.openHub")));
                    EXPECT_EQ(view.summary()->isVisible(), !none);
                    if (none) {
                        expectTopToBottom(view, {static_cast<QWidget*>(view.finishSeal()), view.finishTitle(),
                                                 view.finishSubtitle(), view.openHubButton()});
                    } else {
                        expectTopToBottom(view,
                                          {static_cast<QWidget*>(view.finishSeal()), view.finishTitle(),
                                           view.finishSubtitle(), view.summary(), view.openHubButton()});
                        EXPECT_EQ(view.summary()->icons().size(), 4U);
                        EXPECT_EQ(view.summary()->countText(),
                                  q(loc("onboarding.finish.modules", LocCount{4}, 4)));
                        const QString names = q(loc("module.zodiz")) + QStringLiteral(", ") +
                                              q(loc("module.tray")) + QStringLiteral(", ") +
                                              q(loc("module.clipboard")) + QStringLiteral(", ") +
                                              q(loc("module.monitor"));
                        EXPECT_EQ(accessibleName(view.summary()), names);
                    }
                }
                // Every step starts on its primary button, titled for the step.
                if (view.flow().page() != Page::legalDocument) {
                    EXPECT_EQ(QApplication::focusWidget(), view.primaryButton());
                }
                EXPECT_EQ(view.primaryButton()->title(), q(view.flow().navigation().primaryTitle));
                view.setParent(nullptr);
                view_.reset();
            }
        }
    }
}
