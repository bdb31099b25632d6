/*
 * Draws the notch as a background surface and a host widget clipped to its outline, which holds
 * the current content and, during a change, the content leaving. Changes in the view model, theme
 * and motion setting are gathered into one `refresh`, which retargets the animated sizes, swaps
 * the content if needed and feeds the open layout. While something moves, a frame subscription
 * calls `onFrame`, which sets the effects' amounts and runs `placeChildren` to derive the geometry
 * from the animated values. Effect amounts count from 1, out of sight, to 0, at rest.
 */
#include "Features/ZodizOverlay/Views/ZodizOverlayView.h"

#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"
#include "Features/Zodiz/Notices/Views/ZodizNoticeView.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenterProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Features/ZodizOverlay/ViewModels/ZodizSystemHUDRules.h"
#include "Features/ZodizOverlay/Views/Components/ZodizBottomHUDBarView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"
#include "Features/ZodizOverlay/Views/Components/ZodizHeaderBarView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizNoPagesView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizSystemHUDView.h"
#include "Shared/Models/TavrinSettings.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightEffectHostView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinWidgetView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainterPath>
#include <QRegion>
#include <cmath>

using Rules = ZodizOverlayRules;

namespace {

// The closed view comes in once the open content has mostly gone, and goes quickly.
constexpr double kClosedInDelay = 0.08;
constexpr TavrinAnimationCurve kClosedIn = TavrinAnimationCurve::easeOut(0.2);
constexpr TavrinAnimationCurve kClosedOut = TavrinAnimationCurve::easeIn(0.08);
constexpr double kRevealDelay = 0.04;
constexpr TavrinAnimationCurve kReveal = TavrinAnimationCurve::easeOut(0.26);
constexpr TavrinAnimationCurve kReducedReveal = TavrinAnimationCurve::easeOut(0.2);
constexpr TavrinAnimationCurve kExpandedOut = TavrinAnimationCurve::easeOut(0.06);
// What the HUD service shows and hides its HUD inside.

int roundInt(double value) {
    // Nearest whole number, halves away from zero: 10.5 gives 11 and -10.5 gives -11.
    return static_cast<int>(std::lround(value));
}

QRect pixelRect(double x, double y, double width, double height) {
    // Position and size are rounded separately: x 0.5 with width 10.5 becomes 1 and 11. A negative
    // size is raised to 0, a negative position is kept, since content may start outside its
    // parent.
    return {roundInt(x), roundInt(y), std::max(0, roundInt(width)), std::max(0, roundInt(height))};
}

// A place a later part of the notch fills: transparent, empty, named.
QWidget* makeSlot(const QString& name, QWidget* parent) {
    auto* slot = new QWidget(parent);
    slot->setObjectName(name);
    slot->setAttribute(Qt::WA_TranslucentBackground);
    return slot;
}

// The id of the notice a notice view was built for: a newer notice
// replaces the view rather than waiting for the next change of place.
const char* const kNoticeIdProperty = "noticeId";

QString noticeIdOf(const std::optional<ZodizNotice>& notice) {
    return notice ? QString::fromStdString(notice->id) : QString();
}

// A missing view gives false, so callers test for that themselves. A slot built without a notice
// carries an empty id: it matches as long as there is no notice and differs as soon as one with an
// id arrives.
bool showsOtherNotice(const QWidget* view, const std::optional<ZodizNotice>& notice) {
    return view != nullptr && view->property(kNoticeIdProperty).toString() != noticeIdOf(notice);
}

} // namespace

// The open notch: header, page area and, over its bottom edge, a notice or
// the volume and brightness bar.
class ZodizOverlayView::ExpandedLayout final : public QWidget {
    Q_OBJECT

public:
    ExpandedLayout(ZodizOverlayViewModel& viewModel, const ZodizQuickActionServices& quickActions,
                   const PageViews& pageViews, QWidget* parent)
        : QWidget(parent), viewModel_(viewModel), quickActions_(quickActions), pageViews_(pageViews) {
        setObjectName(QStringLiteral("zodizExpanded"));
        setAttribute(Qt::WA_TranslucentBackground);
        header_ =
            new ZodizHeaderBarView(viewModel, viewModel.services().batteryService, quickActions_, {}, this);
        pageArea_ = new QWidget(this);
        pageArea_->setAttribute(Qt::WA_TranslucentBackground);
    }

    // What one refresh hands to the layout. It is kept in inputs_, so `place` can run again on a
    // resize or a rubber-band step without asking for new inputs.
    struct Inputs {
        std::vector<ZodizPage> pages;
        ZodizPage activePage = ZodizPage::music;
        Rules::BottomItem bottom = Rules::BottomItem::none;
        std::optional<SystemHUDEvent> event;
        double topPadding = Rules::expandedTopPaddingWithoutZodiz;
        bool reduceMotion = false;
    };

    void apply(const Inputs& inputs) {
        inputs_ = inputs;
        header_->setActivePages(inputs.pages);
        applyPage();
        applyBottom();
        // Comes last, because the steps before it may have built widgets that have no geometry
        // yet.
        place();
    }

    void setRubberBand(double offset) {
        rubberBand_ = offset;
        place();
    }

    ZodizHeaderBarView* header() const { return header_; }
    QWidget* page() const { return page_; }
    QWidget* bottom() const { return bottom_; }
    QWidget* leavingBottom() const { return leaving_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void applyPage() {
        const auto area = Rules::pageArea(inputs_.pages, inputs_.activePage);
        std::optional<ZodizPage> wanted;
        if (area == Rules::PageArea::page) {
            wanted = inputs_.activePage;
        }
        // A page takes the notch's width and hold delay when it is built: a
        // change builds it again rather than leave it stale.
        const std::optional<PageShape> shape = wanted ? std::optional<PageShape>(pageShape()) : std::nullopt;
        // An unchanged page is kept along with whatever state its view holds. A null page_ goes on
        // to the rebuild even if the rest matches, which covers a view deleted elsewhere; with an
        // empty area nothing is built and page_ stays null.
        if (page_ != nullptr && area == shownArea_ && wanted == shownPage_ && shape == shownShape_) {
            return;
        }
        // The old page goes before the new one is built, so the two do not overlap in the page
        // area.
        delete page_;
        page_ = nullptr;
        shownArea_ = area;
        shownPage_ = wanted;
        shownShape_ = shape;
        if (area == Rules::PageArea::noPages) {
            page_ = new ZodizNoPagesView(quickActions_.openSettings, pageArea_);
        } else if (area == Rules::PageArea::page) {
            page_ = makePageView(*wanted, pageContext());
        }
        if (page_ != nullptr) {
            // Qt leaves a child hidden when it is created under a parent that is already visible,
            // so it has to be shown explicitly.
            page_->show();
        }
    }

    // What a page takes when it is built and keeps: a change builds it again.
    struct PageShape {
        double width = 0;
        double marqueeHoldDelay = 0;
        // Compared by address. The HUD service may join late, and a page built while this was null
        // is then built again with the service.
        const SystemHUDServiceProtocol* hud = nullptr;
        friend bool operator==(const PageShape&, const PageShape&) = default;
    };
    PageShape pageShape() const {
        const auto context = pageContext();
        return {context.width, context.marqueeHoldDelay, context.hud};
    }

    TavrinZodizPageContext pageContext() const {
        const auto& services = viewModel_.services();
        // The expanded width less the padding on both sides: with a width of 640 and a padding of
        // 20, the page is told 600. It comes from the model's open size, not from the layout's
        // present geometry.
        return {.width = viewModel_.expandedSize().get().width - 2 * Rules::expandedSidePadding,
                .marqueeHoldDelay = services.settingsManager.settings().marqueeHoldDelay,
                .hud = services.hudService,
                .hover = services.hoverService,
                .quickLook = services.quickLookService,
                .settings = services.settingsManager,
                .bootTimers = services.bootTimers};
    }

    // The view of one module's page, as its module builds it; a page whose
    // module gives none keeps an empty, named place.
    QWidget* makePageView(ZodizPage page, const TavrinZodizPageContext& context) {
        QWidget* view = nullptr;
        if (pageViews_) {
            auto built = pageViews_(page, context);
            view = TavrinWidgetView::place(built, pageArea_);
        }
        // Reached without a page factory and also when placing what the factory built gave no
        // view. The slots share one object name, so the pageKey property tells them apart.
        if (view == nullptr) {
            view = makeSlot(QStringLiteral("zodizPageSlot"), pageArea_);
            view->setProperty("pageKey", QString::fromUtf8(pageKey(page).data()));
        }
        return view;
    }

    void applyBottom() {
        auto& notices = viewModel_.services().noticeCenter;
        const auto& notice = notices.current().get();
        // There are three reasons to replace the item: another kind is wanted, an item is wanted
        // but missing, or the capsule belongs to a different notice. The second also covers a bar
        // that was asked for without an event and so was not built.
        const bool changed =
            inputs_.bottom != shownBottom_ ||
            (bottom_ == nullptr && inputs_.bottom != Rules::BottomItem::none) ||
            (inputs_.bottom == Rules::BottomItem::noticeCapsule && showsOtherNotice(bottom_, notice));
        if (!changed) {
            // A bar that stays gets the new event in place, so a run of level changes neither
            // rebuilds it nor restarts its entrance.
            if (auto* bar = dynamic_cast<ZodizBottomHUDBarView*>(bottom_.data()); bar && inputs_.event) {
                bar->setEvent(*inputs_.event);
                if (entrance_) {
                    // A new level while the bar slides in.
                    entrance_->redrawSource();
                }
            }
            return;
        }
        // Has to run before the new item is built, because it takes the old one out of bottom_ and
        // resets the entrance animator.
        leaveBottom();
        shownBottom_ = inputs_.bottom;
        if (inputs_.bottom == Rules::BottomItem::noticeCapsule) {
            bottom_ = notice ? static_cast<QWidget*>(new ZodizNoticeCapsule(*notice, notices, this))
                             : makeSlot(QStringLiteral("zodizNoticeCapsuleSlot"), this);
            bottom_->setProperty(kNoticeIdProperty, noticeIdOf(notice));
        } else if (inputs_.bottom == Rules::BottomItem::hudBar && inputs_.event) {
            bottom_ = new ZodizBottomHUDBarView(*inputs_.event, this);
            auto* entrance = new ZodizContentReveal(barStyle(), bottom_);
            // The bar now owns the effect. entrance_ merely watches it and turns null when the
            // effect is deleted, which is how the later steps know that the entrance is over.
            bottom_->setGraphicsEffect(entrance);
            entrance_ = entrance;
            entranceAmount_.animate(1, 0, ZodizSystemHUDRules::appearance);
            followBottomFrames();
        }
        if (bottom_ != nullptr) {
            bottom_->show();
            // Lifts the new item above the page area and above a bar that is still leaving, both
            // of which are its siblings.
            bottom_->raise();
        }
    }

    // In the HUD service's own spring; only a fade when motion is reduced.
    ZodizContentReveal::Style barStyle() const {
        return inputs_.reduceMotion ? ZodizContentReveal::Style::fade
                                    : ZodizContentReveal::Style::slideFromBottom;
    }

    // A bar goes the way it came, from wherever its entrance stands, and is
    // deleted once out of sight; one still leaving from before goes at once.
    void leaveBottom() {
        delete leaving_.data();
        leaving_ = nullptr;
        leavingAmount_.jumpTo(1);
        QWidget* old = bottom_;
        bottom_ = nullptr;
        auto* bar = dynamic_cast<ZodizBottomHUDBarView*>(old);
        // Only a HUD bar moves out; a capsule or a slot is removed within this call. If there was
        // no item, deleting the null pointer does nothing.
        if (bar == nullptr) {
            delete old;
            return;
        }
        ZodizContentReveal* effect = entrance_;
        double from = 0;
        // A bar caught mid-entrance at 0.3 keeps its effect and leaves from 0.3 to 1. A settled
        // bar has lost its effect, so it gets a new one and leaves from 0.
        if (effect != nullptr && bar->graphicsEffect() == effect) {
            from = entranceAmount_.value();
        } else {
            effect = new ZodizContentReveal(barStyle(), bar);
            bar->setGraphicsEffect(effect);
        }
        // Without this, `stepBottom` would go on driving the same effect with the entrance's
        // amount while the bar leaves.
        entrance_ = nullptr;
        entranceAmount_.jumpTo(0);
        if (from >= 1) {
            // Not in sight yet: nothing to see go.
            delete bar;
            return;
        }
        effect->setAmount(from);
        // The bar stays visible until its animation ends, but clicks should already reach what
        // lies beneath it.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        leaving_ = bar;
        leavingEffect_ = effect;
        leavingAmount_.animate(from, 1, ZodizSystemHUDRules::appearance);
        followBottomFrames();
    }

    void followBottomFrames() {
        // The entrance and the exit share one subscription, so starting one while the other runs
        // simply joins the ticks.
        if (!bottomFrames_.isActive()) {
            bottomFrames_ = bottomClock_.subscribe([this](double) { stepBottom(); });
        }
    }

    void stepBottom() {
        if (entrance_) {
            // The amount is set before the test for the end, so the final value is applied on the
            // last tick too.
            entrance_->setAmount(entranceAmount_.value());
            if (!entranceAmount_.isAnimating() && bottom_) {
                // Settled: the bar draws itself again, with no effect in between.
                bottom_->setGraphicsEffect(nullptr);
            }
        }
        if (leaving_) {
            if (leavingEffect_) {
                leavingEffect_->setAmount(leavingAmount_.value());
            }
            if (!leavingAmount_.isAnimating()) {
                // The effect is deleted along with its bar, and leavingEffect_ then turns null by
                // itself.
                delete leaving_.data();
                leaving_ = nullptr;
            }
        }
        // The ticks end once both directions are at rest; a new bar may still be coming in after
        // the old one has gone.
        if (!entranceAmount_.isAnimating() && !leavingAmount_.isAnimating()) {
            bottomFrames_.cancel();
        }
    }

    void place() {
        const double side = Rules::expandedSidePadding;
        const double top = inputs_.topPadding;
        const double innerWidth = std::max(0.0, width() - 2 * side);
        header_->setGeometry(pixelRect(side, top, innerWidth, header_->height()));
        // The page gets what the header and the paddings leave. With a height of 200, a top
        // padding of 10, a header of 30, a spacing of 8 and a bottom padding of 12, it starts at
        // 48 and is 140 high. The bottom item lies over this area and takes no room from it.
        const double pageTop = top + header_->height() + Rules::expandedSpacing;
        const double pageHeight = std::max(0.0, height() - pageTop - Rules::expandedBottomPadding);
        pageArea_->setGeometry(pixelRect(side, pageTop, innerWidth, pageHeight));
        if (page_ != nullptr) {
            // The rubber band shifts the page inside its area. The area itself stays put and, as
            // the parent widget, clips what slides past its edges.
            page_->setGeometry(pixelRect(rubberBand_, 0, innerWidth, pageHeight));
        }
        for (QWidget* item : {bottom_.data(), leaving_.data()}) {
            if (auto* capsule = qobject_cast<ZodizNoticeCapsule*>(item)) {
                // Only as wide as the pill: the page beside it keeps the pointer.
                capsule->setGeometry(capsule->frameIn(rect()));
            } else if (item != nullptr) {
                // Other items span the full width and stand on the bottom edge at their own
                // preferred height.
                const int h = item->sizeHint().height();
                item->setGeometry(0, height() - h, width(), h);
            }
        }
    }

    // Pages reach their module's services through it.
    ZodizOverlayViewModel& viewModel_;
    ZodizQuickActionServices quickActions_;
    // Refers to the overlay view's own member and so must not outlive it; quickActions_ above is a
    // copy.
    const PageViews& pageViews_;
    Inputs inputs_;
    ZodizHeaderBarView* header_ = nullptr;
    QWidget* pageArea_ = nullptr;
    // Does not own the page, which is a child of the page area; it turns null if the page is
    // deleted by some other route.
    QPointer<QWidget> page_;
    Rules::PageArea shownArea_ = Rules::PageArea::empty;
    std::optional<ZodizPage> shownPage_;
    std::optional<PageShape> shownShape_;
    QPointer<QWidget> bottom_;
    Rules::BottomItem shownBottom_ = Rules::BottomItem::none;
    QPointer<ZodizContentReveal> entrance_;
    QPointer<QWidget> leaving_;
    QPointer<ZodizContentReveal> leavingEffect_;
    // The bottom item's own clock: the bar comes and goes in the HUD's spring,
    // whatever the rest of the notch does meanwhile.
    FrameClock bottomClock_{this};
    // The two animators start in their resting positions: 0 for an entrance that is complete, 1
    // for an exit that is complete.
    ControlAnimator entranceAmount_{bottomClock_, 0};
    ControlAnimator leavingAmount_{bottomClock_, 1};
    platform::Subscription bottomFrames_;
    double rubberBand_ = 0;
};

// The width and height start from the model's current size, so the notch does not grow from zero
// when it is first shown. removal_ starts at 1, which stands for nothing leaving.
ZodizOverlayView::ZodizOverlayView(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), viewModel_(dependencies.viewModel), zodizTheme_(dependencies.zodizTheme),
      quickActions_(std::move(dependencies.quickActions)), pageViews_(std::move(dependencies.pageViews)),
      frameClock_(this), width_(frameClock_, viewModel_.currentSize().get().width),
      height_(frameClock_, viewModel_.currentSize().get().height), bump_(frameClock_),
      rubberBand_(frameClock_), insertion_(frameClock_), removal_(frameClock_, 1) {
    setObjectName(QStringLiteral("zodizOverlay"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    // A frame places the children and sets the effects' amounts, which
    // repaint what they change: the long tail of a spring, moving nothing by
    // a whole pixel, repaints nothing.
    frameClock_.setRepaint([] {});

    background_ = new ZodizBackground(this);
    host_ = new QWidget(this);
    host_->setObjectName(QStringLiteral("zodizContent"));
    host_->setAttribute(Qt::WA_TranslucentBackground);

    auto& vm = viewModel_;
    // The subscriptions merely schedule a refresh, and `refresh` reads the current values itself.
    // A value that affects the view needs a watch here or a signal from the model, otherwise its
    // change shows only with the next refresh that something else causes.
    watch(vm.state());
    watch(vm.activePage());
    watch(vm.currentSize());
    watch(vm.expandedSize());
    watch(vm.rubberBandOffset());
    watch(vm.isBumping());
    watch(vm.isFocusBlockRunning());
    watch(vm.isPomodoroActive());
    watch(zodizTheme_);
    // The model forwards its services' changes, the HUD service's too, however late it joins.
    subscriptions_.add(
        vm.objectWillChange().subscribe([this](const platform::Signal&) { scheduleRefresh(); }));
    subscriptions_.add(ViewTiming::subscribeReducesMotionChanges([this] { scheduleRefresh(); }));

    // The first content is made directly and not through `swapContent`, so it stands there without
    // an entrance. content_ has to be set before `refresh`, which compares the wanted kind with
    // it.
    content_ = Rules::content(vm.state().get(), vm.services().noticeCenter.current().get().has_value(),
                              vm.services().settingsManager.settings().enableSystemHUD);
    current_ = makeContent(content_);
    refresh();
}

ZodizOverlayView::~ZodizOverlayView() = default;

void ZodizOverlayView::followFrames() {
    // Only while something moves: a settled notch keeps no frame clock running.
    if (!frames_.isActive() && isAnimating()) {
        frames_ = frameClock_.subscribe([this](double) { onFrame(); });
    }
}

void ZodizOverlayView::onFrame() {
    if (entering_) {
        entering_->setAmount(insertion_.value());
        // Waits for the whole notch and not just for the entrance: `isAnimating` also covers the
        // size, the bump and the content leaving. The effect therefore stays on, at amount 0,
        // until those have settled too.
        if (!isAnimating() && insertion_.value() <= 0 && current_) {
            // At rest the content draws itself: no blur, no effect.
            current_->setGraphicsEffect(nullptr);
        }
    }
    if (leaving_) {
        if (auto* fade = qobject_cast<ZodizContentReveal*>(leaving_->graphicsEffect())) {
            fade->setAmount(removal_.value());
        }
        if (!removal_.isAnimating()) {
            finishLeaving();
        }
    }
    // Comes after the leaving content has been dealt with, so a view deleted just above is no
    // longer placed.
    placeChildren();
    // Asked after the children have been placed, so the resting geometry is applied before the
    // ticks stop.
    if (!isAnimating()) {
        frames_.cancel();
    }
}

template <class T> void ZodizOverlayView::watch(platform::Published<T>& value) {
    subscriptions_.add(value.subscribeChanges([this](const T&) { scheduleRefresh(); }));
}

void ZodizOverlayView::scheduleRefresh() {
    // However many changes arrive in one turn, they are applied once.
    if (refresh_.isScheduled()) {
        return;
    }
    // A delay of 0 still puts the refresh in a later turn of the run loop, outside the publisher's
    // call. If the model sets state, size and page one after another, the refresh sees the three
    // together and not a mixture of old and new.
    refresh_ = platform::Timer::after(ViewTiming::runLoop(), 0, [this] { refresh(); });
}

bool ZodizOverlayView::hasHardwareZodiz() const {
    return viewModel_.services().displayManager.hasHardwareZodiz().get();
}

double ZodizOverlayView::zodizHeight() const {
    const auto& screen = viewModel_.services().displayManager.activeScreenInfo().get();
    // Without an active screen the rule is told that there is no measured height and chooses one
    // itself.
    return Rules::zodizHeight(screen ? std::optional(screen->physicalZodizHeight) : std::nullopt);
}

void ZodizOverlayView::refresh() {
    // A direct call does the work of a refresh that is still pending, so that one is dropped.
    refresh_.cancel();
    ++refreshCount_;
    auto& vm = viewModel_;
    const auto& services = vm.services();
    const TavrinSettings& settings = services.settingsManager.settings();
    const TavrinTheme& theme = zodizTheme_.get();
    const ZodizState state = vm.state().get();
    const ZodizPage activePage = vm.activePage().get();
    const bool reduceMotion = ViewTiming::reducesMotion();
    const bool hasTrack = services.audioService.currentTrack().get().has_value();
    const bool isMusicActive = Rules::isMusicActive(services.registry, services.registry.layout(), hasTrack);

    accentRole_ = Rules::accentRole(state, activePage, isMusicActive, vm.isPomodoroActive().get(),
                                    settings.pomodoroPriorityMode);
    // Theme and text scale are set before the content is swapped below, because new views may read
    // them in their constructors, as the no-pages view does with the theme.
    ViewEnvironment::setTheme(this, theme, accentRole_);
    ViewEnvironment::setTextScale(this, theme.zodizTextScale);

    background_->setInputs(state == ZodizState::expanded, Rules::tintColor(activePage, isMusicActive, theme),
                           theme.accentVivid, Rules::isDimmed(theme, vm.isFocusBlockRunning().get()),
                           Rules::lightEffect(settings, reduceMotion, theme, isMusicActive,
                                              services.audioService.isPlaying().get()));

    // Sizes and the bump along the curve the view model published with them.
    const auto& curve = vm.transitionMotion().get();
    const auto size = vm.currentSize().get();
    // Width, height and bump take the same curve, so the surface changes as one shape. The rubber
    // band below has a curve of its own.
    width_.moveTo(size.width, curve);
    height_.moveTo(size.height, curve);
    bump_.moveTo(vm.isBumping().get() ? 1 : 0, curve);
    rubberBand_.moveTo(vm.rubberBandOffset().get(), vm.rubberBandMotion().get());

    const bool hasNotice = services.noticeCenter.current().get().has_value();
    const Content wanted = Rules::content(state, hasNotice, settings.enableSystemHUD);
    // A HUD band built before the HUD service joined is only a place holder.
    const bool bandLacksHUD = wanted == Content::hudBand && bandHUD_ != services.hudService;
    const bool bandShowsOtherNotice =
        wanted == Content::noticeBand && showsOtherNotice(current_, services.noticeCenter.current().get());
    // Besides a change of kind, the content is made anew when its view is gone or when a band was
    // built for another service or notice. Otherwise the view stays and keeps its state.
    if (wanted != content_ || !current_ || bandLacksHUD || bandShowsOtherNotice) {
        swapContent(wanted);
    }
    // Comes after the swap, so a layout that has just been built gets its inputs in the same pass.
    // For other content the cast gives null and nothing is fed.
    if (auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data())) {
        SystemHUDServiceProtocol* hud = services.hudService;
        const auto event = hud != nullptr ? hud->activeHUDEvent().get() : std::nullopt;
        ExpandedLayout::Inputs inputs;
        inputs.pages = ZodizOverlayViewModel::pages(settings, services.registry);
        inputs.activePage = activePage;
        inputs.event = event;
        // Without a HUD service the rule is given no event and a HUD that is not visible, so a
        // missing service needs no branch of its own here.
        inputs.bottom =
            Rules::bottomItem(hasNotice, hud != nullptr && hud->isHUDVisible().get(), event, activePage);
        inputs.topPadding = Rules::expandedTopPadding(hasHardwareZodiz(), zodizHeight());
        inputs.reduceMotion = reduceMotion;
        expanded->apply(inputs);
    }
    if (entering_) {
        // What the content shows may have changed with the rest: its
        // entrance draws it afresh.
        entering_->redrawSource();
    }
    updateGeometry();
    placeChildren();
    // Comes last, because it starts the ticks only if the steps above have set something moving.
    followFrames();
}

// Returns a visible child of host_, so the host's mask clips it. A band whose notice or service is
// missing yields an empty slot instead of null, which lets the callers use the result without a
// test.
QWidget* ZodizOverlayView::makeContent(Content content) {
    QWidget* view = nullptr;
    switch (content) {
    case Content::closed:
        view = new ZodizClosedStateView(viewModel_, viewModel_.services().pomodoroService, host_);
        break;
    case Content::noticeBand: {
        auto& notices = viewModel_.services().noticeCenter;
        const auto& notice = notices.current().get();
        view = notice ? static_cast<QWidget*>(new ZodizNoticeView(*notice, notices, host_))
                      : makeSlot(QStringLiteral("zodizNoticeSlot"), host_);
        view->setProperty(kNoticeIdProperty, noticeIdOf(notice));
        break;
    }
    case Content::hudBand: {
        SystemHUDServiceProtocol* hud = viewModel_.services().hudService;
        // Remembered even when null, so that `refresh` notices once a service is there and builds
        // the real band.
        bandHUD_ = hud;
        view = hud != nullptr ? static_cast<QWidget*>(new ZodizSystemHUDView(*hud, host_))
                              : makeSlot(QStringLiteral("zodizHUDSlot"), host_);
        break;
    }
    case Content::expanded:
        view = new ExpandedLayout(viewModel_, quickActions_, pageViews_, host_);
        break;
    }
    view->show();
    return view;
}

void ZodizOverlayView::swapContent(Content content) {
    const bool reduceMotion = ViewTiming::reducesMotion();
    // Whatever was still leaving goes at once.
    finishLeaving();
    if (current_) {
        QWidget* old = current_;
        // Content cut short on its way in leaves from where its entrance
        // stands, with the same effect: a quick hover in and out never shows
        // the open layout at full strength, nor a closed view that was still
        // waiting to come in.
        ZodizContentReveal* effect = nullptr;
        double from = 0;
        // The effect is reused only if it still belongs to the old view. An entrance standing at
        // 0.4 then leaves from 0.4 to 1, while settled content has no effect and fades from 0.
        if (entering_ && old->graphicsEffect() == entering_) {
            effect = entering_;
            from = insertion_.value();
        }
        // The bands carry no transition of their own.
        const bool fades = content_ == Content::closed || content_ == Content::expanded;
        // At 1 the content has not come into sight, as with a closed view still waiting out its
        // delay, so there is nothing to fade and it is deleted like a band.
        if (fades && from < 1) {
            leaving_ = old;
            // content_ is overwritten below, and `placeContent` still needs the old kind for as
            // long as this view is fading.
            leavingContent_ = content_;
            if (effect == nullptr) {
                effect = new ZodizContentReveal(ZodizContentReveal::Style::fade, old);
                old->setGraphicsEffect(effect);
            }
            effect->setAmount(from);
            old->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Just sets the animator going; the frames that step it are started by `followFrames`
            // at the end of `refresh`.
            removal_.animate(from, 1, content_ == Content::closed ? kClosedOut : kExpandedOut);
        } else {
            delete old;
        }
    }
    content_ = content;
    current_ = makeContent(content);
    // Clears what belonged to the previous entrance. A delay left pending would start an insertion
    // on the new content, and entering_ may still point at the effect that now fades the old view
    // out. With insertion_ at 0, a band counts as fully in place at once.
    insertionDelay_.cancel();
    entering_ = nullptr;
    insertion_.jumpTo(0);
    if (content == Content::closed) {
        startInsertion(kClosedInDelay, kClosedIn);
    } else if (content == Content::expanded) {
        // With reduced motion the open layout fades in without a delay; `startInsertion` picks the
        // matching style by the same setting.
        if (reduceMotion) {
            startInsertion(0, kReducedReveal);
        } else {
            startInsertion(kRevealDelay, kReveal);
        }
    }
    if (current_) {
        // Puts the new content above the one still fading out in the same host.
        current_->raise();
    }
}

void ZodizOverlayView::startInsertion(double delay, const TavrinAnimationCurve& curve) {
    // Works on content_ and current_, so both must already stand for the new content when this is
    // called.
    const bool reveal = content_ == Content::expanded && !ViewTiming::reducesMotion();
    auto* effect = new ZodizContentReveal(
        reveal ? ZodizContentReveal::Style::reveal : ZodizContentReveal::Style::fade, current_);
    // Hides the content right away. If this waited for the animation to begin, the content would
    // show at full strength during the delay.
    effect->setAmount(1);
    current_->setGraphicsEffect(effect);
    entering_ = effect;
    insertion_.jumpTo(1);
    // The curve is captured by value, because the timer may run this after the call and its
    // reference parameter have ended.
    const auto begin = [this, curve] {
        insertion_.animate(1, 0, curve);
        // The pending delay counted as movement, so the frames may still be running; then this
        // call changes nothing.
        followFrames();
    };
    if (delay > 0) {
        insertionDelay_ = platform::Timer::after(ViewTiming::runLoop(), delay, begin);
    } else {
        begin();
    }
}

void ZodizOverlayView::finishLeaving() {
    if (leaving_) {
        delete leaving_.data();
    }
    leaving_ = nullptr;
    // Back to the value that stands for nothing leaving, ready for the next exit.
    removal_.jumpTo(1);
}

QRectF ZodizOverlayView::surfaceRect() const {
    const double bump = bump_.value();
    // At bump 0 the factor is 1, at bump 1 it is the full scale. With a scale of 1.1 and half a
    // bump it is 1 + 0.1 × 0.5 = 1.05, so a width of 200 becomes 210; centred in a view 400 wide,
    // the surface then starts at 95.
    const double w = width_.value() * (1 + (Rules::bumpScaleX - 1) * bump);
    const double h = height_.value() * (1 + (Rules::bumpScaleY - 1) * bump);
    // Centred, from the top edge: the bump never grows upwards.
    return {(width() - w) / 2, 0, w, h};
}

// The kind is passed in and not read from content_, because this also places the leaving view,
// which has a kind of its own.
void ZodizOverlayView::placeContent(QWidget* view, Content content) const {
    if (view == nullptr) {
        return;
    }
    const QSize area = host_->size();
    switch (content) {
    case Content::closed:
        view->setGeometry(QRect(QPoint(0, 0), area));
        break;
    case Content::noticeBand:
    case Content::hudBand: {
        const double spacer = Rules::bandTopSpacer(hasHardwareZodiz(), zodizHeight());
        // Without a housing the band sits centred and its overflow is clipped.
        const double top = hasHardwareZodiz() ? spacer : (area.height() - Rules::bandHeight) / 2;
        // Without a housing, a host 30 high and a band of 40 give a top of -5: five pixels are cut
        // off above and five below.
        view->setGeometry(pixelRect(0, top, area.width(), Rules::bandHeight));
        break;
    }
    case Content::expanded: {
        // Taken from the open size and not from the animated one. The layout keeps its dimensions
        // while the host grows or shrinks around it, and is uncovered or covered instead of being
        // laid out anew on each frame.
        const auto frame =
            Rules::expandedFrame(viewModel_.expandedSize().get(), hasHardwareZodiz(), zodizHeight());
        // From the top while open; drawn in the HUD's size (the system HUD
        // switched off) it sits centred, its overflow clipped.
        const double top =
            viewModel_.state().get() == ZodizState::expanded ? 0 : (area.height() - frame.height) / 2;
        // Centred sideways as well: a frame of 600 in a host that has reached 300 starts at -150,
        // so its middle shows first.
        view->setGeometry(pixelRect((area.width() - frame.width) / 2, top, frame.width, frame.height));
        break;
    }
    }
}

void ZodizOverlayView::placeChildren() {
    const QRectF surface = surfaceRect();
    background_->setGeometry(rect());
    // Each frame of a change has a new size: the shadow is blurred for the
    // size the notch comes to rest at, not for every one on the way.
    background_->setInMotion(isAnimating());
    // The distances from this view's edges to the surface, with none at the top, where the surface
    // begins. A surface of 300 by 150 in a view of 400 by 200 gives 50 left, 50 right and 50
    // below.
    const QMargins shadow(std::max(0, roundInt(surface.left())), 0,
                          std::max(0, roundInt(width() - surface.right())),
                          std::max(0, roundInt(height() - surface.bottom())));
    if (shadow != appliedShadow_) {
        // Placed on every frame of a change; the shadow is laid out again only when it moves.
        appliedShadow_ = shadow;
        background_->setShadowMargins(shadow);
    }
    const QRect hostRect = pixelRect(surface.x(), surface.y(), surface.width(), surface.height());
    host_->setGeometry(hostRect);
    const double radius = Rules::clipRadius(viewModel_.state().get());
    // The mask depends on the host's size and corner radius alone, so a host that merely moves
    // keeps the one it has.
    if (radius != appliedRadius_ || hostRect.size() != maskedSize_) {
        appliedRadius_ = radius;
        maskedSize_ = hostRect.size();
        const QPainterPath outline =
            ZodizBackground::outlinePath(QRectF(QPointF(0, 0), QSizeF(maskedSize_)), radius);
        // The outline is in the host's own coordinates, starting at 0, 0. toPolygon rounds it to
        // whole pixels, so the clip follows the pixel grid.
        host_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
    // Moved into this view's coordinates, so a change of the host's position counts as a new
    // outline even when the mask stayed the same. The comparison keeps the signal quiet on frames
    // that shift nothing by a whole pixel.
    const QRegion outline = host_->mask().translated(hostRect.topLeft());
    if (outline != outline_) {
        outline_ = outline;
        Q_EMIT outlineChanged();
    }
    placeContent(current_, content_);
    placeContent(leaving_, leavingContent_);
    if (auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data())) {
        // Comes after the layout has its frame, since this call lays out its children again from
        // its present size.
        expanded->setRubberBand(rubberBand_.value());
    }
}

void ZodizOverlayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

QSize ZodizOverlayView::sizeHint() const {
    // Based on the model's size and not on the animated one: room for the new size is asked for at
    // once, and the surface moves within it.
    const auto panel = Rules::panelSize(viewModel_.currentSize().get());
    return {roundInt(panel.width), roundInt(panel.height)};
}

bool ZodizOverlayView::isAnimating() const {
    // A pending insertion delay counts as movement too. The frames and the background's motion
    // state depend on this, so the notch is not taken for settled between the old content going
    // and the new one starting.
    return width_.isAnimating() || height_.isAnimating() || bump_.isAnimating() ||
           rubberBand_.isAnimating() || insertion_.isAnimating() || removal_.isAnimating() ||
           insertionDelay_.isScheduled();
}

double ZodizOverlayView::revealBlurRadius() const {
    // entering_ turns null when the effect is removed at rest, so a settled notch reports 0.
    return entering_ ? entering_->blurRadius() : 0;
}

ZodizHeaderBarView* ZodizOverlayView::headerBar() const {
    // Gives null for content other than the open layout. A layout on its way out is not found
    // either, since it has moved to leaving_.
    auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data());
    return expanded != nullptr ? expanded->header() : nullptr;
}

QWidget* ZodizOverlayView::pageView() const {
    auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data());
    return expanded != nullptr ? expanded->page() : nullptr;
}

QWidget* ZodizOverlayView::bottomItem() const {
    auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data());
    return expanded != nullptr ? expanded->bottom() : nullptr;
}

QWidget* ZodizOverlayView::leavingBottomItem() const {
    auto* expanded = dynamic_cast<ExpandedLayout*>(current_.data());
    // Set just while a HUD bar is on its way out, because the other bottom items are deleted at
    // once.
    return expanded != nullptr ? expanded->leavingBottom() : nullptr;
}

#include "ZodizOverlayView.moc"
