#pragma once

#include "Core/Modules/TavrinModuleDescriptor.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizQuickActionRules.h"
#include "Platform/Published.h"
#include "Platform/RunLoop.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QMargins>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

class ZodizBackground;
class ZodizContentReveal;
class ZodizHeaderBarView;
class ZodizOverlayViewModel;
class SystemHUDServiceProtocol;

// The one view of the notch panel: it draws whatever state the view model is
// in — closed, open or showing a HUD — and nothing else. It keeps no state of
// its own, performs no action and handles no input: hover, clicks, swipes
// and the shortcut reach the view model elsewhere; the only controls are the
// children's (header, quick actions, HUD row, notices, pages).
//
// It fills the panel, which is the notch's current size plus the shadow
// margin (44 left, right and below): the notch surface sits at the top
// centre, the background behind it, the state's content above it clipped to
// the notch outline. It publishes the notch theme, the accent role and the
// notch text scale to every child. Changes from the view model, its services
// and the theme are gathered and applied once per turn of the run loop;
// sizes, the bump, the rubber band and the content transitions move on the
// view's frame clock only while they change, so a settled notch ticks
// nothing. Main thread only; everything it is given must outlive it.
class ZodizOverlayView final : public QWidget {
    Q_OBJECT

public:
    // The view of a module's notch page, as the module builds it; an empty
    // view leaves the page's place empty.
    using PageViews = std::function<TavrinAnyView(ZodizPage, const TavrinZodizPageContext&)>;

    struct Dependencies {
        ZodizOverlayViewModel& viewModel;
        platform::Published<TavrinTheme>& zodizTheme;
        ZodizQuickActionServices quickActions;
        PageViews pageViews = {};
    };
    using Content = ZodizOverlayRules::Content;

    explicit ZodizOverlayView(Dependencies dependencies, QWidget* parent = nullptr);
    ~ZodizOverlayView() override;

    // What is on screen, for tests and the panel.
    Content content() const { return content_; }
    QWidget* contentView() const { return current_; }
    QWidget* leavingView() const { return leaving_; }
    ZodizBackground* background() const { return background_; }
    QWidget* contentHost() const { return host_; }
    // Where the notch surface stands now (bump and size animations included).
    QRectF surfaceRect() const;
    // The open layout's parts; none unless the open layout shows.
    ZodizHeaderBarView* headerBar() const;
    QWidget* pageView() const;
    QWidget* bottomItem() const;
    // The bottom item on its way out, until it has gone.
    QWidget* leavingBottomItem() const;
    TavrinAccentRole accentRole() const { return accentRole_; }
    // How many times the gathered changes were applied.
    int refreshCount() const { return refreshCount_; }
    bool isRefreshPending() const { return refresh_.isScheduled(); }
    // Something moves: a size, the bump, the rubber band or a transition.
    bool isAnimating() const;
    FrameClock& frameClock() { return frameClock_; }
    const FrameClock& frameClock() const { return frameClock_; }
    // The blur the entering content is drawn with now (0 at rest).
    double revealBlurRadius() const;
    // The notch's outline as it stands now, in this view's coordinates:
    // what the surface covers, the shadow left out.
    const QRegion& outlineRegion() const { return outline_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The outline moved or changed its shape.
    void outlineChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class ExpandedLayout;

    template <class T> void watch(platform::Published<T>& value);
    void scheduleRefresh();
    void followFrames();
    void onFrame();
    void refresh();
    QWidget* makeContent(Content content);
    void swapContent(Content content);
    void startInsertion(double delay, const TavrinAnimationCurve& curve);
    void finishLeaving();
    void placeChildren();
    void placeContent(QWidget* view, Content content) const;
    double zodizHeight() const;
    bool hasHardwareZodiz() const;

    ZodizOverlayViewModel& viewModel_;
    platform::Published<TavrinTheme>& zodizTheme_;
    ZodizQuickActionServices quickActions_;
    PageViews pageViews_;

    FrameClock frameClock_;
    ControlAnimator width_;
    ControlAnimator height_;
    ControlAnimator bump_;
    ControlAnimator rubberBand_;
    ControlAnimator insertion_;
    ControlAnimator removal_;
    platform::Subscription frames_;

    ZodizBackground* background_ = nullptr;
    QWidget* host_ = nullptr;
    QPointer<QWidget> current_;
    QPointer<QWidget> leaving_;
    QPointer<ZodizContentReveal> entering_;
    Content content_ = Content::closed;
    Content leavingContent_ = Content::closed;
    TavrinAccentRole accentRole_ = TavrinAccentRole::brand;
    double appliedRadius_ = -1;
    // What the background was last told lies outside the surface.
    std::optional<QMargins> appliedShadow_;
    QSize maskedSize_;
    QRegion outline_;

    // The one pending refresh of this turn, and the delayed start of an insertion.
    platform::Timer refresh_;
    platform::Timer insertionDelay_;
    int refreshCount_ = 0;
    platform::SubscriptionSet subscriptions_;
    // The HUD service the HUD band was built with.
    const SystemHUDServiceProtocol* bandHUD_ = nullptr;
};
