#pragma once

#include "Features/Onboarding/OnboardingFlow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class LegalDocumentView;
class LocalizationManager;
class OnboardingChosenSummary;
class OnboardingFeatureBadge;
class OnboardingLegalNotice;
class OnboardingModuleRowView;
class OnboardingStepDots;
class PlainTextBlock;
class OnboardingPageFade;
class QHBoxLayout;
class QVBoxLayout;
class SymbolImage;
class TavrinIconButton;
class TavrinLogoIconView;
class TavrinLogoStrokeAnimationView;
class TavrinPrimaryButton;
class TavrinSecondaryButton;
class WindowAppearanceSetter;

namespace platform {
class Clock;
class UserDefaults;
} // namespace platform

// The first-run window's content: a header with the brand and the close
// button, the page of the current step (welcome with the legal notice or a
// legal document, the module choice, the finish page) and the bar with Back,
// the step dots and the primary button. Exactly 660 x 580; over a
// compositor it is a card with rounded corners and a line inside its edge,
// in a window without one the corners are square. Every rule comes from
// OnboardingFlow; the view renders its state and forwards the user's acts.
//
// Page changes cross-fade and the dots move along the standard motion (the
// short ease under reduced motion), on the view's frame clock, which rests
// once they settle. Each step starts with the keyboard focus on the primary
// button; a document opens with it on the document's back button and going
// back returns it to the link that opened it. The window has no shortcut of
// its own: Return and Space act on the focused control, Escape does nothing.
// Texts follow a language change in place (step, choice and document kept).
//
// Finishing or closing hands the window back to its host, which closes it;
// the view is deleted later and touches nothing of itself after. Main
// thread only.
class TavrinOnboardingView final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kWindowSize{static_cast<int>(OnboardingFlow::kWindowWidth),
                                       static_cast<int>(OnboardingFlow::kWindowHeight)};
    static constexpr double kCornerRadius = 20;

    // All of these must outlive the view.
    struct Dependencies {
        platform::UserDefaults& defaults;
        ModuleRegistry& registry;
        const platform::Clock& clock;
        LocalizationManager& localization;
    };

    // `onClose` may be empty: then there is no close button. `openHub` runs
    // after the finish page's button has finished the flow; it must not
    // reach the view, which is on its way out by then.
    TavrinOnboardingView(Dependencies dependencies, int initialStep, std::function<void()> onComplete,
                         std::function<void()> onClose, std::function<void()> openHub,
                         QWidget* parent = nullptr);
    ~TavrinOnboardingView() override;

    const OnboardingFlow& flow() const { return *flow_; }
    // Rounded over a compositor (and alone, as tests draw it); square in an
    // opaque window.
    bool hasRoundedCorners() const;

    // The pieces, for the host's tests.
    TavrinIconButton* closeButton() const { return closeButton_; }
    TavrinSecondaryButton* backButton() const { return backButton_; }
    TavrinPrimaryButton* primaryButton() const { return primaryButton_; }
    OnboardingStepDots* stepDots() const { return dots_; }
    QWidget* headerBar() const { return header_; }
    QWidget* navigationBar() const { return navigation_; }
    QWidget* pageArea() const { return pageArea_; }
    // The page shown (or coming in) now.
    QWidget* currentPage() const { return current_; }
    QWidget* page(OnboardingFlow::Page page) const;

    TavrinLogoStrokeAnimationView* brandMark() const { return brandMark_; }
    const std::vector<OnboardingFeatureBadge*>& badges() const { return badges_; }
    PlainTextBlock* welcomeTitle() const { return welcomeTitle_; }
    PlainTextBlock* welcomeSubtitle() const { return welcomeSubtitle_; }
    OnboardingLegalNotice* legalNotice() const { return notice_; }
    PlainTextBlock* documentTitle() const { return documentTitle_; }
    TavrinSecondaryButton* documentBackButton() const { return documentBack_; }
    LegalDocumentView* documentView() const { return documentView_; }
    PlainTextBlock* modulesTitle() const { return modulesTitle_; }
    PlainTextBlock* modulesSubtitle() const { return modulesSubtitle_; }
    const std::vector<OnboardingModuleRowView*>& moduleRows() const { return rows_; }
    SymbolImage* finishSeal() const { return seal_; }
    PlainTextBlock* finishTitle() const { return finishTitle_; }
    PlainTextBlock* finishSubtitle() const { return finishSubtitle_; }
    OnboardingChosenSummary* summary() const { return summary_; }
    TavrinSecondaryButton* openHubButton() const { return openHub_; }

    // A page change is still fading; the page coming in is live once it ends.
    bool isChangingPage() const { return leaving_ != nullptr; }
    // How far the change has gone (1 at rest).
    double pageChangeAmount() const { return fade_.value(); }
    FrameClock& frameClock() { return frameClock_; }
    const WindowAppearanceSetter& appearanceSetter() const { return *appearanceSetter_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePages();
    void buildHeader(QVBoxLayout& column);
    void buildPages();
    QWidget* buildWelcome();
    QWidget* buildDocumentPanel(LegalDocument document);
    QWidget* buildModules();
    QWidget* buildFinish();
    void buildNavigation(QVBoxLayout& column);

    // Runs one act of the user on the flow, then shows the outcome, unless
    // the act handed the window back.
    void act(const std::function<void(OnboardingFlow&)>& deed);
    // Brings every piece in line with the flow; `animated` moves the page and
    // the dots along the step animation.
    void render(bool animated);
    void renderTexts();
    // Narrows each wrapping centred text to the least width that keeps its
    // line count, so its last line is not left with a word or two.
    void balanceLines();
    void restyle();
    void showPage(QWidget* page, bool animated);
    void stepFade();
    void endFade();
    void focusForPage(OnboardingFlow::Page previous);
    void chainFocus();
    std::optional<TavrinAnimationCurve> stepAnimation(bool animated) const;

    Dependencies deps_;
    std::function<void()> openHubAction_;
    // Set once the flow has handed the window back; shared so an act can
    // see it without reaching the view.
    std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
    std::unique_ptr<OnboardingFlow> flow_;
    FrameClock frameClock_;
    ControlAnimator fade_;
    WindowAppearanceSetter* appearanceSetter_;

    QWidget* header_ = nullptr;
    TavrinLogoIconView* headerLogo_ = nullptr;
    PlainTextBlock* productName_ = nullptr;
    TavrinIconButton* closeButton_ = nullptr;

    QWidget* pageArea_ = nullptr;
    QWidget* welcome_ = nullptr;
    QWidget* documentPanel_ = nullptr;
    std::optional<LegalDocument> panelDocument_;
    QWidget* modules_ = nullptr;
    QWidget* finish_ = nullptr;
    QPointer<QWidget> current_;
    QPointer<QWidget> leaving_;
    OnboardingPageFade* fadeOverlay_ = nullptr;
    // The page the change came from, for where the focus goes after it.
    OnboardingFlow::Page fadeFrom_ = OnboardingFlow::Page::welcome;
    OnboardingFlow::Page shownPage_ = OnboardingFlow::Page::welcome;

    TavrinLogoStrokeAnimationView* brandMark_ = nullptr;
    PlainTextBlock* welcomeTitle_ = nullptr;
    PlainTextBlock* welcomeSubtitle_ = nullptr;
    std::vector<OnboardingFeatureBadge*> badges_;
    OnboardingLegalNotice* notice_ = nullptr;
    PlainTextBlock* documentTitle_ = nullptr;
    TavrinSecondaryButton* documentBack_ = nullptr;
    LegalDocumentView* documentView_ = nullptr;
    PlainTextBlock* modulesTitle_ = nullptr;
    PlainTextBlock* modulesSubtitle_ = nullptr;
    std::vector<OnboardingModuleRowView*> rows_;
    SymbolImage* seal_ = nullptr;
    PlainTextBlock* finishTitle_ = nullptr;
    PlainTextBlock* finishSubtitle_ = nullptr;
    OnboardingChosenSummary* summary_ = nullptr;
    TavrinSecondaryButton* openHub_ = nullptr;
    // The centred texts that wrap, each with the widest it may be.
    struct WrappingText {
        PlainTextBlock* text;
        int maxWidth;
    };
    std::vector<WrappingText> wrapping_;

    QWidget* navigation_ = nullptr;
    QWidget* backSlot_ = nullptr;
    TavrinSecondaryButton* backButton_ = nullptr;
    OnboardingStepDots* dots_ = nullptr;
    TavrinPrimaryButton* primaryButton_ = nullptr;

    platform::Subscription fadeFrames_;
    platform::Subscription language_;
    platform::Subscription environment_;
};
