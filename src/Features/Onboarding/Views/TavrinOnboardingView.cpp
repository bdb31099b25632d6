/*
 * Shows the onboarding window: a header, a page area and a navigation bar, all built once around
 * an OnboardingFlow that holds the state. Controls change nothing themselves: they pass a deed to
 * act, which runs it on the flow and then has render read the flow again and bring the widgets
 * into line. A page change goes through showPage, which cross-fades two still pictures on the
 * frame clock until endFade shows the live page. A flag shared with the flow's callbacks tells act
 * when the host has taken the window back, after which the view must not be touched.
 */
#include "Features/Onboarding/Views/TavrinOnboardingView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Features/MainWindow/Views/WindowAppearanceSetter.h"
#include "Features/MainWindow/Views/WindowBackground.h"
#include "Features/Onboarding/OnboardingLineBalance.h"
#include "Features/Onboarding/Views/OnboardingChosenSummary.h"
#include "Features/Onboarding/Views/OnboardingFeatureBadge.h"
#include "Features/Onboarding/Views/OnboardingLegalNotice.h"
#include "Features/Onboarding/Views/OnboardingModuleRowView.h"
#include "Features/Onboarding/Views/OnboardingStepDots.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/LegalDocumentView.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Shared/UIComponents/Views/TavrinLogoStrokeAnimationView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Page = OnboardingFlow::Page;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The texts of the pages, as text styles of their own.
const TavrinTextStyle kWelcomeTitle{28, TavrinFontWeight::bold, TavrinFontDesign::standard, false};
const TavrinTextStyle kFinishTitle{26, TavrinFontWeight::bold, TavrinFontDesign::standard, false};
constexpr double kSealSize = 44;

// Pages are inset by kPageInset on the left and right; the header and the navigation bar share
// kBarInset, so their outer edges line up.
constexpr int kPageInset = 36;
constexpr int kBarInset = 28;
constexpr int kWelcomeSubtitleWidth = 460;
constexpr int kModulesSubtitleWidth = 500;
constexpr int kModulesListWidth = 580;
constexpr int kFinishSubtitleWidth = 430;
constexpr int kDocumentPanelWidth = 560;
constexpr int kDocumentHeight = 300;

// Made without text or colour: renderTexts fills in the one and restyle the other, so a new text
// block needs a line in both.
PlainTextBlock* centredText(const TavrinTextStyle& style, QWidget* parent) {
    auto* text = new PlainTextBlock({}, style, {}, parent);
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

// A text that wraps within `maxWidth` centred in its column: boxed between
// stretches, so its column asks it for its height at the width it really
// gets (an aligned item is asked at the column's whole width and cut).
QHBoxLayout* centred(PlainTextBlock* text, int maxWidth) {
    // Only an upper bound, which balanceLines may change later; the equal stretches on both sides
    // keep the text centred at whatever width it ends up with. The row has no parent until the
    // caller adds it to a layout.
    text->setMaximumWidth(maxWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(text);
    row->addStretch(1);
    return row;
}

// A page: its content in a column centred both ways in the page area.
QVBoxLayout* pageColumn(QWidget* page, int spacing) {
    // The page paints no background of its own, so the one drawn by the view's paintEvent shows
    // through, and a picture grabbed from the page keeps its empty parts transparent.
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(kPageInset, 0, kPageInset, 0);
    outer->setSpacing(0);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // Installed before the caller fills it, so widgets added to the returned column become part of
    // the page's layout at once. The equal stretches above and below share the spare height.
    outer->addLayout(column);
    outer->addStretch(1);
    return column;
}

} // namespace

// A page change as it is drawn: the page going and the page coming, each a
// still picture, the one fading out as the other fades in. Pictures, not
// the live pages: a fading page would nest its effect over the glow of the
// module icons inside it, which the toolkit cannot draw. The live page comes
// back once the change settles; nothing here takes the pointer.
class OnboardingPageFade final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingPageFade(QWidget* area) : QWidget(area) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    // Takes over both pictures and starts with the old page fully shown. It does not run by
    // itself: stepFade feeds it amounts from the frame clock.
    void start(QPixmap from, QPixmap to) {
        from_ = std::move(from);
        to_ = std::move(to);
        amount_ = 0;
        // No layout manages the overlay, so it takes the area's present size at each start.
        setGeometry(parentWidget()->rect());
        show();
        // A document panel can be created after this overlay and would then lie above it, so it is
        // raised at each start.
        raise();
        update();
    }
    void setAmount(double amount) {
        amount_ = amount;
        update();
    }
    double amount() const { return amount_; }
    void stop() {
        hide();
        // Dropping the pictures frees their memory between fades; start supplies new ones.
        from_ = {};
        to_ = {};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // The two opacities add up to 1: at an amount of 0.25 the old page is drawn at 0.75 and
        // the new one over it at 0.25.
        painter.setOpacity(1 - amount_);
        painter.drawPixmap(0, 0, from_);
        painter.setOpacity(amount_);
        painter.drawPixmap(0, 0, to_);
    }

private:
    QPixmap from_;
    QPixmap to_;
    double amount_ = 0;
};

TavrinOnboardingView::TavrinOnboardingView(Dependencies dependencies, int initialStep,
                                           std::function<void()> onComplete, std::function<void()> onClose,
                                           std::function<void()> openHub, QWidget* parent)
    : QWidget(parent), deps_(dependencies), openHubAction_(std::move(openHub)), frameClock_(this),
      fade_(frameClock_, 1.0), appearanceSetter_(new WindowAppearanceSetter(this)) {
    // The flow's callbacks mark the end first: the host closes the window
    // from inside them, and the view must then leave everything alone.
    auto complete = [ended = ended_, onComplete = std::move(onComplete)] {
        *ended = true;
        if (onComplete) {
            onComplete();
        }
    };
    // Stays empty when the host gave no onClose, so the flow receives an empty function and not a
    // wrapper that would do nothing but set the flag.
    std::function<void()> close;
    if (onClose) {
        close = [ended = ended_, onClose = std::move(onClose)] {
            *ended = true;
            onClose();
        };
    }
    // Must exist before the build methods below, which read titles, badges, module rows and the
    // close button's presence from it.
    flow_ = std::make_unique<OnboardingFlow>(deps_.defaults, deps_.registry, deps_.clock, initialStep,
                                             std::move(complete), std::move(close));

    setFixedSize(kWindowSize);
    setAttribute(Qt::WA_TranslucentBackground);
    ViewEnvironment::setIsWindow(this, true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(*column);
    column->addSpacing(4);
    pageArea_ = new QWidget(this);
    pageArea_->setAttribute(Qt::WA_TranslucentBackground);
    // The pages are plain children of this area with no layout over them, so its resizes are
    // watched in eventFilter and passed on by placePages.
    pageArea_->installEventFilter(this);
    column->addWidget(pageArea_, 1);
    column->addSpacing(4);
    buildPages();
    fadeOverlay_ = new OnboardingPageFade(pageArea_);
    buildNavigation(*column);

    // Comes after all three build methods, since it writes to widgets from each of them. No page
    // is current yet, so the first one appears without a fade.
    render(false);
    restyle();
    language_ = deps_.localization.effectiveLanguage().subscribeChanges([this](const std::string&) {
        // In place: the flow, and with it the step, the choice and the
        // document, stays as it is.
        renderTexts();
    });
    // A change of theme or other surroundings only recolours and repaints; texts and the flow are
    // left alone.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { restyle(); });
}

TavrinOnboardingView::~TavrinOnboardingView() = default;

void TavrinOnboardingView::buildHeader(QVBoxLayout& column) {
    header_ = new QWidget(this);
    header_->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(kBarInset, 22, kBarInset, 10);
    row->setSpacing(0);
    headerLogo_ = new TavrinLogoIconView(18, header_);
    productName_ =
        new PlainTextBlock(q(OnboardingFlow::productName()), TavrinTextStyle::bodyStrong, {}, header_);
    productName_->setLineLimit(1);
    row->addWidget(headerLogo_, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addWidget(productName_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // closeButton_ is created only in this branch, which is why renderTexts and chainFocus test it
    // for null.
    if (flow_->showsCloseButton()) {
        closeButton_ = new TavrinIconButton(
            QStringLiteral("xmark"), q(flow_->closeLabel()), false, false, 26.0, std::nullopt,
            [this] { act([](OnboardingFlow& flow) { flow.close(); }); }, header_);
        row->addWidget(closeButton_, 0, Qt::AlignVCenter);
    } else {
        // The bar keeps its height without the button.
        header_->setMinimumHeight(22 + 26 + 10);
    }
    column.addWidget(header_);
}

void TavrinOnboardingView::buildPages() {
    welcome_ = buildWelcome();
    modules_ = buildModules();
    finish_ = buildFinish();
    // All pages share one rectangle, so they start hidden and showPage reveals the one that is
    // wanted.
    for (QWidget* page : {welcome_, modules_, finish_}) {
        page->hide();
    }
}

QWidget* TavrinOnboardingView::buildWelcome() {
    auto* page = new QWidget(pageArea_);
    QVBoxLayout* column = pageColumn(page, 18);

    auto* markFrame = new QWidget(page);
    markFrame->setAttribute(Qt::WA_TranslucentBackground);
    // The fixed height holds the mark's place: showPage hides the mark while it takes the page's
    // picture, and the texts below must not move up meanwhile.
    markFrame->setFixedHeight(130);
    auto* markRow = new QHBoxLayout(markFrame);
    markRow->setContentsMargins(0, 0, 0, 0);
    brandMark_ = new TavrinLogoStrokeAnimationView(120, markFrame);
    markRow->addWidget(brandMark_, 0, Qt::AlignCenter);
    column->addWidget(markFrame);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    welcomeTitle_ = centredText(kWelcomeTitle, page);
    welcomeSubtitle_ = centredText(TavrinTextStyle::body, page);
    texts->addLayout(centred(welcomeTitle_, QWIDGETSIZE_MAX));
    texts->addLayout(centred(welcomeSubtitle_, kWelcomeSubtitleWidth));
    // Registers the subtitle with its full allowed width, which balanceLines starts from each
    // time. The event filter on the next line reports font changes, so a new wrapping text needs
    // both.
    wrapping_.push_back({welcomeSubtitle_, kWelcomeSubtitleWidth});
    welcomeSubtitle_->installEventFilter(this);
    column->addLayout(texts);

    auto* badges = new QHBoxLayout;
    badges->setSpacing(10);
    badges->addStretch(1);
    for (const OnboardingBadge& badge : flow_->welcomeBadges()) {
        auto* view = new OnboardingFeatureBadge(q(badge.symbol), q(badge.title), page);
        badges->addWidget(view, 0, Qt::AlignVCenter);
        // Kept in the flow's order: renderTexts later matches titles to badges by position.
        badges_.push_back(view);
    }
    badges->addStretch(1);
    column->addSpacing(4);
    column->addLayout(badges);

    notice_ = new OnboardingLegalNotice(page);
    notice_->setOnLink([this](const QString& link) {
        // act runs the deed before it returns, so the deed can hold the link by reference.
        act([&link](OnboardingFlow& flow) { flow.openLink(link.toStdString()); });
    });
    column->addWidget(notice_);
    return page;
}

// Builds a page for one document. render calls it again when another document is opened, and
// documentTitle_, documentBack_ and documentView_ then point into the new panel. The page comes
// back hidden, without a place or a title colour; render sees to those.
QWidget* TavrinOnboardingView::buildDocumentPanel(LegalDocument document) {
    auto* page = new QWidget(pageArea_);
    QVBoxLayout* outer = pageColumn(page, 0);
    auto* panel = new QWidget(page);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->setFixedWidth(kDocumentPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(0);
    documentTitle_ = new PlainTextBlock({}, TavrinTextStyle::title2, {}, panel);
    documentTitle_->setLineLimit(1);
    documentBack_ = new TavrinSecondaryButton(
        q(flow_->legalDocumentBackTitle()), QString::fromUtf8(OnboardingFlow::kLegalDocumentBackSymbol),
        false, false, std::nullopt, [this] { act([](OnboardingFlow& flow) { flow.closeDocument(); }); },
        panel);
    // The title takes the spare width, which pushes the back button to the right edge of the
    // panel.
    headerRow->addWidget(documentTitle_, 1, Qt::AlignVCenter);
    headerRow->addWidget(documentBack_, 0, Qt::AlignVCenter);
    column->addLayout(headerRow);
    documentView_ = new LegalDocumentView(document, deps_.localization, nullptr, panel);
    documentView_->setFixedHeight(kDocumentHeight);
    column->addWidget(documentView_);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    page->hide();
    return page;
}

QWidget* TavrinOnboardingView::buildModules() {
    auto* page = new QWidget(pageArea_);
    QVBoxLayout* column = pageColumn(page, 14);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    modulesTitle_ = centredText(TavrinTextStyle::title1, page);
    modulesSubtitle_ = centredText(TavrinTextStyle::body, page);
    header->addLayout(centred(modulesTitle_, QWIDGETSIZE_MAX));
    header->addLayout(centred(modulesSubtitle_, kModulesSubtitleWidth));
    wrapping_.push_back({modulesSubtitle_, kModulesSubtitleWidth});
    modulesSubtitle_->installEventFilter(this);
    column->addLayout(header);

    auto* list = new QWidget(page);
    list->setAttribute(Qt::WA_TranslucentBackground);
    list->setFixedWidth(kModulesListWidth);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    for (const OnboardingModuleRow& row : flow_->moduleRows()) {
        auto* view = new OnboardingModuleRowView(row, list);
        // The callback keeps this id for good, while showRow is later given rows by position. The
        // flow must therefore list the modules in the same order each time, or a toggle would
        // change another module than the one its row shows.
        const TavrinModuleID id = row.id;
        view->setOnChosenChange([this, id](bool chosen) {
            act([id, chosen](OnboardingFlow& flow) { flow.setChosen(id, chosen); });
        });
        rows->addWidget(view);
        rows_.push_back(view);
    }
    column->addWidget(list, 0, Qt::AlignHCenter);
    return page;
}

QWidget* TavrinOnboardingView::buildFinish() {
    auto* page = new QWidget(pageArea_);
    QVBoxLayout* column = pageColumn(page, 16);
    // The symbol is fixed here; its colour comes from the theme's success colour in restyle.
    seal_ = new SymbolImage(QString::fromUtf8(OnboardingFlow::kFinishSealSymbol), page);
    seal_->setPointSize(kSealSize);
    column->addWidget(seal_, 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    finishTitle_ = centredText(kFinishTitle, page);
    finishSubtitle_ = centredText(TavrinTextStyle::body, page);
    texts->addLayout(centred(finishTitle_, QWIDGETSIZE_MAX));
    texts->addLayout(centred(finishSubtitle_, kFinishSubtitleWidth));
    wrapping_.push_back({finishSubtitle_, kFinishSubtitleWidth});
    finishSubtitle_->installEventFilter(this);
    column->addLayout(texts);
    summary_ = new OnboardingChosenSummary(page);
    column->addWidget(summary_, 0, Qt::AlignHCenter);
    openHub_ = new TavrinSecondaryButton(
        {}, QString::fromUtf8(OnboardingFlow::kOpenHubSymbol), false, false, std::nullopt,
        [this] {
            // Copied out first: finishing hands the window back, and the hub
            // opens after, with nothing of the view left to reach.
            std::function<void()> openHub = openHubAction_;
            act([openHub](OnboardingFlow& flow) { flow.finishAndOpenHub(openHub); });
        },
        page);
    column->addWidget(openHub_, 0, Qt::AlignHCenter);
    return page;
}

void TavrinOnboardingView::buildNavigation(QVBoxLayout& column) {
    navigation_ = new QWidget(this);
    navigation_->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(navigation_);
    row->setContentsMargins(kBarInset, 0, kBarInset, 22);
    row->setSpacing(0);
    // The back button sits in a slot of its own, so render can hide the button and still give its
    // place a set width. The dots stand between two stretches, so the widths on either side decide
    // where they end up.
    backSlot_ = new QWidget(navigation_);
    backSlot_->setAttribute(Qt::WA_TranslucentBackground);
    auto* slot = new QHBoxLayout(backSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    // Only the starting values: renderTexts sets both titles and the primary button's symbol again
    // on each render, whereas the back button's symbol stays as given here.
    const OnboardingNavigation bar = flow_->navigation();
    backButton_ = new TavrinSecondaryButton(
        q(bar.backTitle), q(bar.backSymbol), false, false, std::nullopt,
        [this] { act([](OnboardingFlow& flow) { flow.back(); }); }, backSlot_);
    slot->addWidget(backButton_);
    row->addWidget(backSlot_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    dots_ = new OnboardingStepDots(navigation_);
    row->addWidget(dots_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    primaryButton_ = new TavrinPrimaryButton(
        q(bar.primaryTitle), q(bar.primarySymbol), false, false, std::nullopt,
        [this] { act([](OnboardingFlow& flow) { flow.advance(); }); }, navigation_);
    row->addWidget(primaryButton_, 0, Qt::AlignVCenter);
    column.addWidget(navigation_);
}

// May return null for the legal document, whose panel exists only once a document has been opened;
// render checks for that.
QWidget* TavrinOnboardingView::page(Page page) const {
    switch (page) {
    case Page::welcome:
        return welcome_;
    case Page::legalDocument:
        return documentPanel_;
    case Page::modules:
        return modules_;
    case Page::finish:
        return finish_;
    }
    // Reached only by a value outside the enum.
    return welcome_;
}

// Corners are round when the view is its own window or its host window is translucent. In an
// opaque host the view fills its full rectangle.
bool TavrinOnboardingView::hasRoundedCorners() const {
    const QWidget* host = window();
    return host == this || host->testAttribute(Qt::WA_TranslucentBackground);
}

// No curve means that the change happens at once, which is how the dots and the rows read it too.
// Otherwise the user's reduced motion setting goes into the choice of curve.
std::optional<TavrinAnimationCurve> TavrinOnboardingView::stepAnimation(bool animated) const {
    if (!animated) {
        return std::nullopt;
    }
    return TavrinMotion::standard(ViewTiming::reducesMotion());
}

// The way from a control to the flow. The deed may end the onboarding and with it the view, so the
// flag is checked before the deed, to ignore late clicks, and again after it, before any member is
// used. A deed that leaves the view in place is followed by a full animated render.
void TavrinOnboardingView::act(const std::function<void(OnboardingFlow&)>& deed) {
    // Held apart from the view: once the flow hands the window back the view
    // may be on its way out, and nothing of it is read again.
    const std::shared_ptr<bool> ended = ended_;
    if (*ended) {
        return;
    }
    deed(*flow_);
    if (*ended) {
        return;
    }
    render(true);
}

// Brings the widgets into line with the flow, whatever changed. The document panel is settled
// first, because page(target) below must find the right one. shownPage_ still names the old page
// until showPage has run, and the focus moves last, when the new page and the tab order are in
// place.
void TavrinOnboardingView::render(bool animated) {
    const Page previous = shownPage_;
    const Page target = flow_->page();
    const std::optional<TavrinAnimationCurve> curve = stepAnimation(animated);
    // Only a move to a different document rebuilds the panel. Leaving for another page keeps it,
    // so it can fade out, its clicked back button stays alive, and the same document can be shown
    // again without a rebuild.
    if (target == Page::legalDocument && panelDocument_ != flow_->shownLegalDocument()) {
        // A fade that is still leaving the old panel is ended first, or leaving_ would point to a
        // deleted widget.
        if (leaving_ != nullptr && leaving_ == documentPanel_) {
            endFade();
        }
        if (documentPanel_ != nullptr && current_ == documentPanel_) {
            // showPage would otherwise try to hide the deleted panel. With no current page it
            // shows the new panel at once, without a fade.
            current_ = nullptr;
        }
        delete documentPanel_;
        documentPanel_ = nullptr;
        panelDocument_ = flow_->shownLegalDocument();
        if (panelDocument_) {
            documentPanel_ = buildDocumentPanel(*panelDocument_);
            // The new panel missed the last resize and the last restyle, so it gets its size and
            // colours here.
            placePages();
            restyle();
        }
    }
    const std::vector<OnboardingModuleRow> rows = flow_->moduleRows();
    // The row widgets were made once, while the flow builds its list anew at each call; stopping
    // at the shorter of the two keeps both indexes in range.
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) {
        rows_[i]->showRow(rows[i], curve);
    }
    const OnboardingNavigation bar = flow_->navigation();
    backButton_->setVisible(bar.showsBack);
    if (bar.showsBack) {
        // setFixedWidth below sets the minimum and the maximum alike, so both have to be released
        // here, or the button would stay squeezed into the empty slot's width.
        backSlot_->setMinimumWidth(0);
        backSlot_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        backSlot_->setFixedWidth(static_cast<int>(OnboardingFlow::kEmptyBackSlotWidth));
    }
    dots_->setDots(bar.dots, curve);
    renderTexts();
    // A fade ends after shownPage_ has moved on, so the page being left is kept here for endFade
    // to choose the focus by.
    fadeFrom_ = previous;
    if (QWidget* next = page(target); next != nullptr) {
        showPage(next, animated && target != previous);
    }
    shownPage_ = target;
    chainFocus();
    // A page still fading in takes the focus once it is there.
    if (target != previous && !isChangingPage()) {
        focusForPage(previous);
    }
}

// Rewrites the texts from the flow without changing the page, the focus or the flow itself, so a
// language change can call it alone. render calls it as well.
void TavrinOnboardingView::renderTexts() {
    if (closeButton_ != nullptr) {
        closeButton_->setLabel(q(flow_->closeLabel()));
    }
    const OnboardingNavigation bar = flow_->navigation();
    backButton_->setTitle(q(bar.backTitle));
    primaryButton_->setTitle(q(bar.primaryTitle));
    primaryButton_->setSystemImage(q(bar.primarySymbol));
    dots_->setLabel(q(bar.stepLabel));

    welcomeTitle_->setText(q(flow_->welcomeTitle()));
    welcomeSubtitle_->setText(q(flow_->welcomeSubtitle()));
    const std::vector<OnboardingBadge> badges = flow_->welcomeBadges();
    for (std::size_t i = 0; i < badges.size() && i < badges_.size(); ++i) {
        badges_[i]->setTitle(q(badges[i].title));
    }
    const QString notice = q(flow_->legalNoticeMarkdown());
    // An unchanged notice is not set again, so renders caused by other controls leave it as it is.
    if (notice != notice_->markdown()) {
        notice_->setMarkdown(notice);
    }
    if (documentPanel_ != nullptr) {
        // The panel's document keeps its own title while it fades out.
        if (panelDocument_) {
            documentTitle_->setText(q(loc(titleKey(*panelDocument_))));
        }
        documentBack_->setTitle(q(flow_->legalDocumentBackTitle()));
    }
    modulesTitle_->setText(q(flow_->modulesTitle()));
    modulesSubtitle_->setText(q(flow_->modulesSubtitle()));
    const std::vector<OnboardingModuleRow> rows = flow_->moduleRows();
    for (std::size_t i = 0; i < rows.size() && i < rows_.size(); ++i) {
        rows_[i]->showRow(rows[i], std::nullopt);
    }
    finishTitle_->setText(q(flow_->finishTitle()));
    finishSubtitle_->setText(q(flow_->finishSubtitle()));
    summary_->showSummary(flow_->summary());
    openHub_->setTitle(q(flow_->openHubTitle()));
    // Must follow the setText calls, as it counts the lines of the new texts.
    balanceLines();
    // Texts of another length move the pieces: the pages lay out again.
    placePages();
}

void TavrinOnboardingView::balanceLines() {
    // Starts from the stored full width and not from the present maximum, so a narrow result for
    // one language does not limit the next. The callback tells balancedWidth how many lines the
    // text takes at a given width.
    for (const WrappingText& each : wrapping_) {
        PlainTextBlock* text = each.text;
        text->setMaximumWidth(OnboardingLineBalance::balancedWidth(
            each.maxWidth, [text](int width) { return static_cast<int>(text->lines(width).size()); }));
    }
}

void TavrinOnboardingView::restyle() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    productName_->setColor(theme.textPrimary());
    welcomeTitle_->setColor(theme.textPrimary());
    welcomeSubtitle_->setColor(theme.textSecondary());
    notice_->applyTheme(theme);
    // Null until the first document is opened; the constructor's restyle can come before that.
    if (documentTitle_ != nullptr) {
        documentTitle_->setColor(theme.textPrimary());
    }
    modulesTitle_->setColor(theme.textPrimary());
    modulesSubtitle_->setColor(theme.textSecondary());
    seal_->setColor(toQColor(theme.successText()));
    finishTitle_->setColor(theme.textPrimary());
    finishSubtitle_->setColor(theme.textSecondary());
    // Passes the theme's appearance on to the window, while update() repaints the background and
    // the edge line, whose colours paintEvent reads from the theme itself.
    appearanceSetter_->update(theme.appearance);
    update();
}

// Makes `next` the current page, at once or by a fade. During a fade both live pages are hidden
// and only the overlay's pictures are seen; current_ already names the coming page, and leaving_
// the going one, which also marks the fade as running.
void TavrinOnboardingView::showPage(QWidget* next, bool animated) {
    if (next == current_) {
        return;
    }
    // Ending the running fade shows its coming page for real. That page is still current_ here, so
    // it becomes the one the new fade leaves.
    if (leaving_ != nullptr) {
        endFade();
    }
    QWidget* previous = current_;
    current_ = next;
    next->setGeometry(pageArea_->rect());
    // There is nothing to fade from on the first page, and nothing to see while the view is
    // hidden.
    if (!animated || previous == nullptr || !isVisible()) {
        if (previous != nullptr) {
            previous->hide();
        }
        next->show();
        return;
    }
    if (next->layout() != nullptr) {
        // The page is still hidden, so its layout may not have run for the size just set; without
        // this the picture could show the pieces in their old places.
        next->layout()->activate();
    }
    // The brand mark is left out of the picture: it draws itself once its
    // page is back for real.
    const bool markComing = next == welcome_;
    if (markComing) {
        brandMark_->hide();
    }
    QPixmap coming = next->grab();
    if (markComing) {
        // Its page is hidden, so this puts nothing on the screen yet; it lets the mark appear
        // together with the page in endFade.
        brandMark_->show();
    }
    QPixmap going = previous->grab();
    // Hidden only after its picture is taken, and before the overlay starts, or the live page
    // would show beneath its own fading picture.
    previous->hide();
    leaving_ = previous;
    fadeOverlay_->start(std::move(going), std::move(coming));
    fade_.animate(0, 1, *stepAnimation(true));
    // Each frame calls stepFade until endFade cancels this subscription.
    fadeFrames_ = frameClock_.subscribe([this](double) { stepFade(); });
}

void TavrinOnboardingView::stepFade() {
    // Painter opacity runs from 0 to 1, so a curve value outside that range is held at the nearer
    // end.
    fadeOverlay_->setAmount(std::clamp(fade_.value(), 0.0, 1.0));
    if (!fade_.isAnimating()) {
        endFade();
    }
}

// Ends a fade that has run its course as well as one cut short by another page change or by the
// loss of its panel. The animator goes to its end value, the pictures are dropped, and the current
// page, hidden until now, is shown. Focus comes last, because a control on a hidden page cannot
// take it yet.
void TavrinOnboardingView::endFade() {
    fadeFrames_.cancel();
    fade_.jumpTo(1);
    fadeOverlay_->stop();
    leaving_ = nullptr;
    if (current_ != nullptr) {
        current_->show();
        // A step shown for real starts on its control, as it would have at once.
        focusForPage(fadeFrom_);
    }
}

// Puts the keyboard on the control that the flow's page starts with: the back button for a
// document, otherwise the primary button. Coming back from a document to the welcome page, it
// returns to the link that was followed, or to link 0 if none was, so keyboard users keep their
// place.
void TavrinOnboardingView::focusForPage(Page previous) {
    switch (flow_->page()) {
    case Page::legalDocument:
        documentBack_->setFocus(Qt::OtherFocusReason);
        return;
    case Page::welcome:
        if (previous == Page::legalDocument) {
            notice_->focusLink(notice_->lastFollowedLink().value_or(0));
            return;
        }
        break;
    case Page::modules:
    case Page::finish:
        break;
    }
    primaryButton_->setFocus(Qt::OtherFocusReason);
}

void TavrinOnboardingView::chainFocus() {
    // Reading order, whatever order the pieces were made in; hidden ones are
    // passed over by the keyboard, and the chain wraps round the window.
    std::vector<QWidget*> order;
    if (closeButton_ != nullptr) {
        order.push_back(closeButton_);
    }
    order.push_back(notice_);
    if (documentPanel_ != nullptr) {
        order.push_back(documentBack_);
        order.push_back(documentView_->textView());
    }
    for (OnboardingModuleRowView* row : rows_) {
        order.push_back(row->toggle());
    }
    order.push_back(openHub_);
    order.push_back(backButton_);
    order.push_back(primaryButton_);
    // Links neighbours from first to last: for A, B, C it sets A before B, then B before C. render
    // repeats this each time, because a rebuilt document panel brings new widgets that are not yet
    // in the chain.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

// Gives all pages the full page area, hidden ones included, so a page has the right size before it
// is shown. The document panel is null until it is first needed.
void TavrinOnboardingView::placePages() {
    for (QWidget* each : {welcome_, documentPanel_, modules_, finish_}) {
        if (each != nullptr) {
            each->setGeometry(pageArea_->rect());
        }
    }
}

bool TavrinOnboardingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageArea_ && event->type() == QEvent::Resize) {
        placePages();
    }
    // A text scale change gives the texts another font, and other lines.
    if (event->type() == QEvent::FontChange &&
        std::any_of(wrapping_.begin(), wrapping_.end(),
                    [watched](const WrappingText& each) { return each.text == watched; })) {
        balanceLines();
    }
    // The events are only observed: the base class returns false, so the watched widget still
    // handles them itself.
    return QWidget::eventFilter(watched, event);
}

void TavrinOnboardingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimised window
    // returns; the focus then stays where the user left it. Passing shownPage_ as the previous
    // page picks the page's ordinary starting control.
    if (!event->spontaneous()) {
        placePages();
        focusForPage(shownPage_);
        restyle();
    }
}

// Fills the card first and draws its edge line on top, under the child widgets. Both follow the
// same rounded or square outline, and smoothing is switched on only for the rounded one.
void TavrinOnboardingView::paintEvent(QPaintEvent* /*event*/) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const bool rounded = hasRoundedCorners();
    const QWidget* host = window();
    const bool seeThrough = host == this || host->testAttribute(Qt::WA_TranslucentBackground);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded);
    const QRectF bounds = rect();
    QPainterPath shape;
    if (rounded) {
        shape = ControlPainting::roundedShape(bounds, kCornerRadius);
    } else {
        shape.addRect(bounds);
    }
    WindowBackground::paint(painter, shape, theme, theme.appearance, seeThrough);
    // The line runs inside the edge, so the card keeps its size.
    const QRectF line = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()), 1.0));
    painter.setBrush(Qt::NoBrush);
    if (rounded) {
        painter.drawPath(ControlPainting::roundedShape(line, kCornerRadius - 0.5));
    } else {
        painter.drawRect(line);
    }
}

#include "TavrinOnboardingView.moc"
