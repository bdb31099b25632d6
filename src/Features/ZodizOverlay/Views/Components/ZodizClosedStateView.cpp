/*
 * Lays out, animates and paints the closed notch: leading pieces, one trailing item and, without
 * housing, a line of text. Changes in the services lead to refresh(), which gathers the facts, has
 * the rules derive what to show, and lets placeHardware or placeSoftware record where things
 * belong. movePieces turns the recorded frames into slides and fades for the child widgets, and
 * applyMotion carries them out frame by frame. The cover and some trailing glyphs are no widgets;
 * paintEvent draws them, moved by the same slide_. The small pomodoro views and the fading picture
 * of an old layout are here too.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizClosedStateView.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/Modules/TavrinContext.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Focus/Services/PomodoroTimerServiceProtocol.h"
#include "Features/Zodiz/Music/Services/AudioMediaServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/CompactPomodoroRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroIconView.h"
#include "Features/ZodizOverlay/Views/Components/CompactPomodoroTimeObserverView.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCelebrationSeal.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupPercentObserver.h"
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupRingObserver.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/AudioWaveformView.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/MarqueeText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/TavrinLogoIconView.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Rules = ZodizClosedStateRules;
using Trailing = Rules::TrailingContent;
using Piece = ZodizWingLayout::Piece;

namespace {

QFont marqueeFont() {
    // The line keeps its size whatever the notch's text scale.
    return TavrinFont::font(TavrinTextStyle::system(Rules::kMarqueeFontSize, TavrinFontWeight::semibold));
}

double glyphSide(const QWidget* widget, double size) {
    return TavrinTextStyle::system(size, TavrinFontWeight::semibold)
        .scaledSize(ViewEnvironment::textScale(widget));
}

// Copies the pixels, four bytes each, so the result does not depend on the source staying alive.
// The size must be positive, which coverImage() checks first.
QImage toQImage(const platform::RGBAImage& image) {
    QImage result(image.width, image.height, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixel(0, y), static_cast<std::size_t>(image.width) * 4, result.scanLine(y));
    }
    return result;
}

// Only the position is rounded, never the size, so a piece gets exactly the size it asked for. A
// height of 15 centred on 16 gives a top of 8.5, which becomes 9.
QRect frameAt(double x, double centreY, QSize size) {
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(centreY - size.height() / 2.0)),
            size.width(), size.height()};
}

// t is not held to 0 to 1: a curve that overshoots to 1.1 takes a way from 10 to 20 as far as 21
// before it settles.
int between(int a, int b, double t) {
    return static_cast<int>(std::lround(a + (b - a) * t));
}

QRect between(const QRect& a, const QRect& b, double t) {
    return {between(a.x(), b.x(), t), between(a.y(), b.y(), t), between(a.width(), b.width(), t),
            between(a.height(), b.height(), t)};
}

// For what is painted rather than placed as a widget. An empty start has nowhere to slide from, so
// the target is taken at once, and from t = 1 on the target is returned exactly.
QRectF between(const QRectF& a, const QRectF& b, double t) {
    if (a.isEmpty() || t >= 1) {
        return b;
    }
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
            a.height() + (b.height() - a.height()) * t};
}

} // namespace

// The closed notch as it looked before the housing came or went, laid over
// the new layout while it shrinks a little and fades out.
class ZodizClosedLayoutSnapshot final : public QWidget {
    Q_OBJECT

public:
    // clock_ is declared before fade_ and frames_, which are built on it. The frame callback hides
    // the widget once the fade has ended, so a spent picture does not stay above the notch.
    explicit ZodizClosedLayoutSnapshot(QWidget* parent)
        : QWidget(parent), clock_(this), fade_(clock_, 0), frames_(clock_.subscribe([this](double) {
              if (!fade_.isAnimating()) {
                  hide();
              }
          })) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        hide();
    }

    // Covers the whole parent and rises above its other children. The caller must take the picture
    // before this call, or a snapshot already showing would be in it.
    void start(const QPixmap& picture, const TavrinAnimationCurve& curve) {
        picture_ = picture;
        setGeometry(parentWidget()->rect());
        raise();
        show();
        fade_.animate(1, 0, curve);
    }
    double opacity() const { return fade_.value(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const double t = fade_.value();
        if (t <= 0 || picture_.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(t);
        // Opacity and scale share one value: at t = 1 the picture has its full size, at 0.5 it is
        // at 0.975, and it nears 0.95 as it vanishes.
        const double scale = kLeftScale + (1 - kLeftScale) * t;
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        // Together with the first translation this makes the picture shrink about its centre
        // instead of its top left corner.
        painter.translate(-width() / 2.0, -height() / 2.0);
        painter.drawPixmap(0, 0, picture_);
    }

private:
    static constexpr double kLeftScale = 0.95;

    FrameClock clock_;
    ControlAnimator fade_;
    platform::Subscription frames_;
    QPixmap picture_;
};

// MARK: - Pomodoro observers

CompactPomodoroProgressObserverView::CompactPomodoroProgressObserverView(
    PomodoroTimerServiceProtocol& pomodoroService, QWidget* parent)
    : QWidget(parent), pomodoroService_(pomodoroService),
      icon_(new CompactPomodoroIconView(pomodoroService.progressRatio(), pomodoroService.currentState().get(),
                                        this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    icon_->move(0, 0);
    subscriptions_.add(
        pomodoroService_.currentState().subscribe([this](const PomodoroState&) { refresh(); }));
    subscriptions_.add(pomodoroService_.objectWillChange().subscribe([this](const platform::Signal&) {
        // Told before the change: the progress is read once it is made.
        if (!pendingRefresh_.isScheduled()) {
            // A delay of 0 puts the reading off to a later turn of the run loop. Signals that come
            // while the timer is waiting share its single refresh.
            pendingRefresh_ = platform::Timer::after(ViewTiming::runLoop(), 0, [this] { refresh(); });
        }
    }));
}

CompactPomodoroProgressObserverView::~CompactPomodoroProgressObserverView() = default;

bool CompactPomodoroProgressObserverView::isEmpty() const {
    return pomodoroService_.currentState().get().isIdle();
}

// An idle timer only hides the icon, which keeps its last values. updateGeometry() runs in both
// cases, because sizeHint() switches between nothing and the icon's size.
void CompactPomodoroProgressObserverView::refresh() {
    const auto state = pomodoroService_.currentState().get();
    icon_->setVisible(!state.isIdle());
    if (!state.isIdle()) {
        icon_->setValues(pomodoroService_.progressRatio(), state);
    }
    updateGeometry();
}

QSize CompactPomodoroProgressObserverView::sizeHint() const {
    return isEmpty() ? QSize(0, 0) : icon_->sizeHint();
}

CompactPomodoroTextObserverView::CompactPomodoroTextObserverView(
    PomodoroTimerServiceProtocol& pomodoroService, double marqueeHoldDelay, QWidget* parent)
    : QWidget(parent), pomodoroService_(pomodoroService), holdDelay_(marqueeHoldDelay),
      marquee_(new MarqueeText(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    marquee_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subscriptions_.add(
        pomodoroService_.currentState().subscribe([this](const PomodoroState&) { refresh(); }));
    subscriptions_.add(
        pomodoroService_.focusIntention().subscribe([this](const std::string&) { refresh(); }));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
}

CompactPomodoroTextObserverView::~CompactPomodoroTextObserverView() = default;

void CompactPomodoroTextObserverView::setMarqueeHoldDelay(double seconds) {
    // placeSoftware passes the setting on with each layout it makes for this text, so an unchanged
    // delay must not configure the line again.
    if (seconds != holdDelay_) {
        holdDelay_ = seconds;
        refresh();
    }
}

QString CompactPomodoroTextObserverView::text() const {
    return marquee_->text();
}

// The width of the whole line, however narrow the view is. The parent compares it with the room it
// has and cuts it down there.
double CompactPomodoroTextObserverView::naturalWidth() const {
    return marquee_->textWidth();
}

void CompactPomodoroTextObserverView::refresh() {
    const auto text = QString::fromStdString(
        Rules::pomodoroText(pomodoroService_.focusIntention().get(), pomodoroService_.currentState().get()));
    marquee_->configure(text, marqueeFont(), Rules::kMarqueeFontSize,
                        toQColor(ViewEnvironment::theme(this).textPrimary()), Rules::kMarqueeSpeed,
                        holdDelay_);
    updateGeometry();
}

QSize CompactPomodoroTextObserverView::sizeHint() const {
    return {static_cast<int>(std::ceil(naturalWidth())), marquee_->height()};
}

void CompactPomodoroTextObserverView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The marquee decides its own height; only its width follows the view.
    marquee_->setGeometry(0, 0, width(), marquee_->height());
}

// MARK: - Closed notch

ZodizClosedStateView::ZodizClosedStateView(ZodizOverlayViewModel& viewModel,
                                           PomodoroTimerServiceProtocol& pomodoroService, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel), pomodoroService_(pomodoroService),
      focusRing_(new CompactPomodoroProgressObserverView(pomodoroService, this)),
      cleanupRing_(new ZodizCleanupRingObserver(viewModel.services().context, this)),
      waveform_(new AudioWaveformView(true, this)),
      pomodoroTime_(new CompactPomodoroTimeObserverView(pomodoroService, this)),
      cleanupPercent_(new ZodizCleanupPercentObserver(viewModel.services().context, this)),
      marquee_(new MarqueeText(this)),
      pomodoroText_(new CompactPomodoroTextObserverView(
          pomodoroService, viewModel.services().settingsManager.settings().marqueeHoldDelay, this)),
      frameClock_(this), glyphFade_(frameClock_, 1), coverFade_(frameClock_, 1), slide_(frameClock_, 1),
      barAlpha_(frameClock_, 1), snapshot_(new ZodizClosedLayoutSnapshot(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks anywhere count, the pieces' own area included.
    for (QWidget* child : std::initializer_list<QWidget*>{focusRing_, cleanupRing_, waveform_, pomodoroTime_,
                                                          cleanupPercent_, marquee_, pomodoroText_}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->hide();
        // The flag says whether the piece may fade. It is false only for the pomodoro text, which
        // movePieces therefore shows and hides without a curve.
        pieces_.push_back(std::make_unique<PieceMotion>(child, child != pomodoroText_, frameClock_));
    }
    // Right from the first frame: the subscriptions below only confirm it.
    const auto& registry = viewModel_.services().registry;
    isPomodoroActive_ =
        Rules::isFocusVisible(registry, registry.layout()) && !pomodoroService_.currentState().get().isIdle();
    subscribe();
    // Comes last, when every piece has its motion and the subscriptions are in place, so the first
    // layout sees the complete state.
    refresh();
}

ZodizClosedStateView::~ZodizClosedStateView() = default;

void ZodizClosedStateView::subscribe() {
    auto& services = viewModel_.services();
    auto& registry = services.registry;
    // The view's own state, each from one source, repeats dropped.
    subscriptions_.add(pomodoroService_.currentState().subscribe([this](const PomodoroState& state) {
        const auto& r = viewModel_.services().registry;
        const bool visible = Rules::isFocusVisible(r, r.layout());
        // Done before repeats are dropped, so a state that is reported again still brings the
        // activity up to date with the module's visibility.
        setPomodoroActive(visible && !state.isIdle());
        if (state == lastPomodoroState_) {
            return;
        }
        // Compares the previous state with the new one, so lastPomodoroState_ may be replaced only
        // after this.
        if (Rules::celebrates(lastPomodoroState_, state, visible)) {
            celebrate();
        }
        lastPomodoroState_ = state;
    }));
    subscriptions_.add(registry.layoutPublisher().subscribe([this](const TavrinModuleLayout& layout) {
        const bool visible = Rules::isFocusVisible(viewModel_.services().registry, layout);
        setPomodoroActive(visible && !pomodoroService_.currentState().get().isIdle());
    }));
    // The focus module registers after this view is built: a block restored
    // at launch shows from then on.
    subscriptions_.add(registry.runningPublisher().subscribeChanges([this](const auto&) {
        const auto& r = viewModel_.services().registry;
        setPomodoroActive(Rules::isFocusVisible(r, r.layout()) &&
                          !pomodoroService_.currentState().get().isIdle());
    }));
    subscriptions_.add(
        services.context.cleanupProgress.subscribe([this](const std::optional<double>& progress) {
            const bool cleaning = progress.has_value();
            // Only the start and the end of a cleanup matter here. The steps between reach the
            // percent and the ring through their own subscriptions.
            if (seenCleaning_ != cleaning) {
                seenCleaning_ = cleaning;
                isCleaning_ = cleaning;
                refresh(Rules::Change::cleaning);
            }
        }));
    subscriptions_.add(
        pomodoroService_.highlight().subscribe([this](const std::optional<PomodoroHighlight>& h) {
            std::optional<std::string> message = h ? std::optional(h->message) : std::nullopt;
            // Highlights are told apart by their message alone: a second one with the same words
            // changes nothing.
            if (seenHighlight_ == message) {
                return;
            }
            seenHighlight_ = message;
            const auto& r = viewModel_.services().registry;
            // seenHighlight_ keeps the message as it came, while this holds what may be shown,
            // judged by whether the focus module is visible when the message arrives.
            highlightMessage_ = Rules::isFocusVisible(r, r.layout()) ? message : std::nullopt;
            refresh(Rules::Change::highlight);
        }));

    // Everything else the view shows is read afresh on each evaluation.
    const auto changed = [this](const auto&) { refresh(); };
    // These sources carry no state of their own into the view. The value handed over is ignored,
    // and facts() reads the current ones.
    subscriptions_.add(viewModel_.currentSize().subscribe(changed));
    subscriptions_.add(services.audioService.currentTrack().subscribe(changed));
    subscriptions_.add(services.audioService.isPlaying().subscribe(changed));
    subscriptions_.add(services.settingsManager.settingsPublisher().subscribe(changed));
    subscriptions_.add(services.displayManager.hasHardwareZodiz().subscribe(changed));
    subscriptions_.add(services.displayManager.activeScreenInfo().subscribe(changed));
    subscriptions_.add(registry.layoutPublisher().subscribe(changed));
    subscriptions_.add(services.keepAwake.isKeepAwakeActive().subscribe(changed));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
}

void ZodizClosedStateView::setPomodoroActive(bool active) {
    // The timer's state, the layout and the running modules all report through here, so the same
    // value can come several times in a row; only a real switch is worth a new layout.
    if (isPomodoroActive_ != active) {
        isPomodoroActive_ = active;
        refresh();
    }
}

void ZodizClosedStateView::celebrate() {
    viewModel_.bump();
    isCelebrating_ = true;
    // Each celebration has its own end; the first to come clears the flag.
    // The timers are this view's, so a view removed meanwhile is never written to.
    celebrationResets_.push_back(platform::Timer::after(ViewTiming::runLoop(), Rules::kCelebrationSeconds,
                                                        [this] { endCelebration(); }));
    refresh(Rules::Change::celebration);
}

void ZodizClosedStateView::endCelebration() {
    // The timers all run for the same time and are added at the back, so the one that has just
    // ended is at the front.
    celebrationResets_.pop_front();
    isCelebrating_ = false;
    refresh(Rules::Change::celebration);
}

// Takes one picture of everything the rules decide on. refresh() keeps it as shownFacts_ to
// compare with the next one, so a new influence on the layout belongs here rather than in a
// separate read.
Rules::Facts ZodizClosedStateView::facts() const {
    auto& services = viewModel_.services();
    const auto& settings = services.settingsManager.settings();
    const auto& screen = services.displayManager.activeScreenInfo().get();
    Rules::Facts f;
    f.showsMusicModule = Rules::showsMusicModule(services.registry);
    f.hasTrack = services.audioService.currentTrack().get().has_value();
    f.isPlaying = services.audioService.isPlaying().get();
    f.isPomodoroActive = isPomodoroActive_;
    // Any other mode leaves both this and focusFirst false.
    f.musicFirst = settings.pomodoroPriorityMode == "music";
    f.focusFirst = settings.pomodoroPriorityMode == "focus";
    f.isCleaning = isCleaning_;
    f.isCelebrating = isCelebrating_;
    f.hasHighlight = highlightMessage_.has_value();
    f.isKeepAwakeActive = services.keepAwake.isKeepAwakeActive().get();
    f.hasHardwareZodiz = services.displayManager.hasHardwareZodiz().get();
    f.closedWidth = viewModel_.currentSize().get().width;
    // With no active screen the housing width keeps the default it has in Facts.
    if (screen) {
        f.housingWidth = screen->physicalZodizWidth;
    }
    return f;
}

bool ZodizClosedStateView::isHardwareLayout() const {
    return viewModel_.services().displayManager.hasHardwareZodiz().get();
}

QString ZodizClosedStateView::glyphLabel() const {
    // glyph_ keeps its last value when a widget takes the trailing slot, so only a rectangle that
    // is not empty shows that it still counts.
    if (glyphRect_.isEmpty()) {
        return {};
    }
    switch (glyph_) {
    case Trailing::keepAwake:
        return QString::fromStdString(loc("widgets.caffeine.activeStatus"));
    case Trailing::brandMark:
        return QString::fromStdString(loc("Tavrin"));
    case Trailing::highlightSeal:
        return highlightMessage_ ? QString::fromStdString(*highlightMessage_) : QString();
    // The trailing widgets end up here, as the label is only for glyphs this view paints itself;
    // the celebration seal, for one, sets its own accessible name.
    default:
        return {};
    }
}

QString ZodizClosedStateView::closedText() const {
    // isVisibleTo() asks whether the line would show if this view did, so the answer holds even
    // while the notch itself is off screen.
    if (marquee_->isVisibleTo(this)) {
        return marquee_->text();
    }
    if (pomodoroText_->isVisibleTo(this)) {
        return pomodoroText_->text();
    }
    return {};
}

// The track's artwork goes before the app icon, and an image without pixels counts as none. The
// returned pointer leads to cover_, which is overwritten as soon as the source changes, so use it
// at once and do not keep it.
const QImage* ZodizClosedStateView::coverImage() const {
    const auto& track = viewModel_.services().audioService.currentTrack().get();
    if (!track) {
        return nullptr;
    }
    std::shared_ptr<const platform::RGBAImage> source = track->artwork;
    if (!source) {
        source = viewModel_.services().audioService.resolveAppIcon(*track);
    }
    if (!source || source->width <= 0 || source->height <= 0) {
        return nullptr;
    }
    // Converting is costly and painting asks for the image on each frame, so it is done once per
    // source. Holding the source in coverSource_ also keeps its address from being reused while it
    // is compared.
    if (source != coverSource_) {
        coverSource_ = source;
        cover_ = toQImage(*source);
    }
    return &cover_;
}

double ZodizClosedStateView::pieceWidth(Piece piece) const {
    switch (piece) {
    case Piece::cover: {
        const auto& track = viewModel_.services().audioService.currentTrack().get();
        // The app icon is looked up only for a track that brings no artwork.
        const bool hasIcon =
            track && !track->artwork && viewModel_.services().audioService.resolveAppIcon(*track);
        switch (Rules::cover(track.has_value(), track && track->artwork, hasIcon)) {
        case Rules::Cover::artwork:
            return Rules::kArtworkSide;
        case Rules::Cover::appIcon:
            return Rules::kAppIconSide;
        case Rules::Cover::none:
            return 0;
        }
        return 0;
    }
    case Piece::focusRing:
        return focusRing_->sizeHint().width();
    case Piece::cleanupRing:
        return cleanupRing_->sizeHint().width();
    }
    return 0;
}

QWidget* ZodizClosedStateView::pieceWidget(Piece piece) const {
    switch (piece) {
    case Piece::focusRing:
        return focusRing_;
    case Piece::cleanupRing:
        return cleanupRing_;
    // The cover has no widget; placePiece reads the null pointer as a sign to set coverRect_
    // instead.
    case Piece::cover:
        return nullptr;
    }
    return nullptr;
}

void ZodizClosedStateView::placePiece(Piece piece, double x) {
    const double centreY = height() / 2.0;
    if (auto* widget = pieceWidget(piece)) {
        place(widget, x, centreY, widget->sizeHint());
        return;
    }
    const double side = pieceWidth(piece);
    // Without an image coverRect_ stays empty, as refresh() left it, and paintEvent draws no
    // cover.
    if (side > 0) {
        coverRect_ = QRectF(x, centreY - side / 2, side, side);
    }
}

QWidget* ZodizClosedStateView::layoutSnapshot() const {
    return snapshot_;
}

QWidget* ZodizClosedStateView::trailingWidget(Trailing content) const {
    switch (content) {
    case Trailing::celebrationSeal:
        // Null until ensureSeal() has made a seal. refresh() calls that before it places anything,
        // because trailingWidth() asks the returned widget for its size without a check.
        return seal_;
    case Trailing::waveform:
        return waveform_;
    case Trailing::pomodoroTime:
        return pomodoroTime_;
    case Trailing::cleanupPercent:
        return cleanupPercent_;
    default:
        return nullptr;
    }
}

// The highlight seal and the keep-awake glyph grow with the text scale, the latter one point
// smaller: a seal size of 12 makes it 11 before scaling. The brand mark takes the seal size
// unscaled, and the rest are widgets with a size of their own.
double ZodizClosedStateView::trailingWidth(const Rules::Derived& d) const {
    switch (d.trailing) {
    case Trailing::highlightSeal:
        return glyphSide(this, d.sealSize);
    case Trailing::keepAwake:
        return glyphSide(this, d.sealSize - 1);
    case Trailing::brandMark:
        return d.sealSize;
    default:
        return trailingWidget(d.trailing)->sizeHint().width();
    }
}

void ZodizClosedStateView::placeTrailing(const Rules::Derived& d, double x) {
    const double centreY = height() / 2.0;
    if (auto* widget = trailingWidget(d.trailing)) {
        place(widget, x, centreY, widget->sizeHint());
        return;
    }
    const double side = trailingWidth(d);
    glyph_ = d.trailing;
    glyphRect_ = QRectF(x, centreY - side / 2, side, side);
}

void ZodizClosedStateView::ensureSeal(double size) {
    // One that faded out while no frames came is gone all the same.
    dropFadedSeal();
    if (seal_ != nullptr) {
        // Still on screen, perhaps fading out: the same seal, so that it
        // neither pops nor fades in again.
        seal_->setPointSize(size);
        return;
    }
    seal_ = new ZodizCelebrationSeal(size, this);
    seal_->setAttribute(Qt::WA_TransparentForMouseEvents);
    seal_->hide();
    // Starts out hidden like the other pieces, so movePieces treats it as new to the layout and
    // fades it in where it is placed.
    pieces_.push_back(std::make_unique<PieceMotion>(seal_, true, frameClock_));
}

void ZodizClosedStateView::dropFadedSeal() {
    const auto motion = std::find_if(pieces_.begin(), pieces_.end(),
                                     [this](const auto& piece) { return piece->widget == seal_; });
    // Deleted only when the layout no longer has it and its fade is over. With no seal the search
    // finds nothing and the call does nothing.
    if (motion == pieces_.end() || (*motion)->shown || (*motion)->opacity.isAnimating()) {
        return;
    }
    // Gone from the screen: the next celebration gets a seal of its own, landing afresh.
    pieces_.erase(motion);
    // Its entry has to leave pieces_ first, since the loops there use each widget pointer
    // unchecked.
    delete seal_;
    seal_ = nullptr;
}

// Rebuilds the whole layout from the current facts on each call, so it can be called at any time
// and more than once. The change passed in affects only which curves are used, not what is shown.
// The order inside matters: old places are kept in the shown... members until the slide has been
// worked out from them.
void ZodizClosedStateView::refresh(Rules::Change change) {
    const auto f = facts();
    const auto d = Rules::derive(f);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const bool reduce = ViewTiming::reducesMotion();
    // Off screen there are no curves, so the view is already in its final state when it comes into
    // sight.
    const bool onScreen = isVisible();
    if (shownFacts_) {
        change = Rules::refined(change, *shownFacts_, f);
    }
    shownFacts_ = f;
    const auto curve = onScreen ? Rules::transitionCurve(change, reduce) : std::nullopt;
    const auto glyphCurve = onScreen ? Rules::glyphCurve(change, reduce) : std::nullopt;

    if (shownHardware_ && *shownHardware_ != f.hasHardwareZodiz && onScreen && !size().isEmpty()) {
        // The housing came or went: the old layout gives way to the new one.
        snapshot_->hide();
        // grab() paints the view while the old rectangles and widget frames still stand, so this
        // must come before the placing below. The snapshot was hidden just above so that an
        // earlier picture does not end up in the new one.
        snapshot_->start(grab(), TavrinMotion::standard(reduce));
    }
    shownHardware_ = f.hasHardwareZodiz;

    if (d.trailing == Trailing::celebrationSeal) {
        ensureSeal(d.sealSize);
    }
    if (d.trailing == Trailing::waveform) {
        TavrinRGB bars = theme.role(ViewEnvironment::accentRole(this)).primary;
        // Made opaque here because the dimming lives in barAlpha_, which applyMotion puts back
        // into the colour.
        bars.alpha = 1;
        barColor_ = toQColor(bars);
        barsOscillate_ = f.isPlaying && !reduce;
        const double alpha = f.isPlaying ? 1 : Rules::kWaveformPausedOpacity;
        // A waveform already showing fades to its new strength. One that is just coming in starts
        // at the right strength, as its own fade brings it in.
        if (waveform_->isVisibleTo(this)) {
            barAlpha_.moveTo(alpha, curve);
        } else {
            barAlpha_.jumpTo(alpha);
        }
    }

    // Each pass starts from nothing: what the placing below does not mention has left the layout,
    // and an empty rectangle means there is no cover or no glyph.
    placedHints_.clear();
    targets_.clear();
    coverRect_ = {};
    glyphRect_ = {};
    if (f.hasHardwareZodiz) {
        placeHardware(d);
    } else {
        placeSoftware(d);
    }
    const auto glyph = glyphRect_.isEmpty() ? std::nullopt : std::optional(glyph_);
    const bool glyphStays = glyph && glyph == shownGlyph_;
    if (glyph != shownGlyph_) {
        // A glyph that changes scales in from 0.85 and fades in as the old one leaves.
        if (shownGlyph_ && glyphCurve) {
            leavingGlyph_ = shownGlyph_;
            // The old glyph fades where the new one appears, so the two cross in one square. If a
            // widget takes the slot instead, it fades at the last place a glyph had.
            leavingRect_ = glyphRect_.isEmpty() ? leavingRect_ : glyphRect_;
        } else {
            leavingGlyph_.reset();
        }
        if (glyphCurve) {
            // Runs even when no new glyph follows, because the leaving one is drawn with the
            // remainder of this same value.
            glyphFade_.animate(0, 1, *glyphCurve);
        } else {
            glyphFade_.jumpTo(1);
        }
        shownGlyph_ = glyph;
    }
    if (!glyphRect_.isEmpty()) {
        leavingRect_ = glyphRect_;
    }
    const QImage* image = coverRect_.isEmpty() ? nullptr : coverImage();
    // Read only after coverImage(), which brings coverSource_ up to date. Covers are compared by
    // their source, so another picture in the same place still fades in.
    const platform::RGBAImage* cover = image != nullptr ? coverSource_.get() : nullptr;
    const bool coverStays = cover != nullptr && cover == shownCover_;
    if (cover != shownCover_) {
        shownCover_ = cover;
        if (cover != nullptr && glyphCurve) {
            coverFade_.animate(0, 1, *glyphCurve);
        } else {
            coverFade_.jumpTo(1);
        }
    }

    // What stays on screen but stands elsewhere now slides there with the
    // change; whatever is already under way goes on from where it stands.
    const double t = slide_.value();
    // Only what was there before and stays can slide. Newcomers appear where they belong and must
    // not restart the slide for the others.
    bool moves =
        (coverStays && coverRect_ != shownCoverRect_) || (glyphStays && glyphRect_ != shownGlyphRect_);
    for (const auto& piece : pieces_) {
        const auto target = std::find_if(targets_.begin(), targets_.end(),
                                         [&](const auto& entry) { return entry.first == piece->widget; });
        moves = moves || (target != targets_.end() && piece->shown && target->second != piece->to);
    }
    if (curve && moves) {
        for (const auto& piece : pieces_) {
            // slide_ is about to start again from 0 for everyone, so each piece first takes its
            // present place as its start. One that is 40 % of the way from 0 to 100 goes on from
            // 40 without a jump. This needs the old target, which movePieces replaces later.
            piece->from = between(piece->from, piece->to, t);
        }
        coverFrom_ = coverStays ? between(coverFrom_, shownCoverRect_, t) : coverRect_;
        glyphFrom_ = glyphStays ? between(glyphFrom_, shownGlyphRect_, t) : glyphRect_;
        slide_.animate(0, 1, *curve);
    } else {
        // No new slide: what is new or has moved is set down at its target, while something whose
        // target is unchanged finishes the slide it is in.
        if (!coverStays || coverRect_ != shownCoverRect_) {
            coverFrom_ = coverRect_;
        }
        if (!glyphStays || glyphRect_ != shownGlyphRect_) {
            glyphFrom_ = glyphRect_;
        }
    }
    shownCoverRect_ = coverRect_;
    shownGlyphRect_ = glyphRect_;
    // Must follow the block above, which still reads the targets of the previous layout.
    movePieces(curve);
    setAccessibleName(glyphLabel());
    update();
}

// Brings each piece in line with the recorded targets: missing ones fade out, new ones fade in,
// and the rest take over their new target. It ends with one applyMotion() of its own, so the
// result stands before any frame arrives.
void ZodizClosedStateView::movePieces(const std::optional<TavrinAnimationCurve>& curve) {
    for (const auto& piece : pieces_) {
        const auto target = std::find_if(targets_.begin(), targets_.end(),
                                         [&](const auto& entry) { return entry.first == piece->widget; });
        // A piece that may not fade gets no curve, whatever the change is.
        const auto fade = piece->fades ? curve : std::nullopt;
        if (target == targets_.end()) {
            // Gone from the layout: it fades out where it stood.
            if (piece->shown) {
                piece->shown = false;
                piece->opacity.moveTo(0, piece->widget->isVisibleTo(this) ? fade : std::nullopt);
            }
            continue;
        }
        // On the hardware notch a piece changing sides comes in afresh on
        // its new side rather than crossing the housing.
        const bool changesSides =
            piece->shown && shownHardware_.value_or(false) &&
            (piece->to.center().x() < width() / 2) != (target->second.center().x() < width() / 2);
        // Sides are told by the centre against the middle of the view. At a width of 300, a piece
        // going from a centre of 20 to one of 280 crosses 150, so both its ends are set to the new
        // frame and it does not slide.
        if (!piece->shown || changesSides) {
            // New to the layout: it fades in where it now stands.
            piece->from = piece->to = target->second;
            if (!piece->widget->isVisibleTo(this) || (changesSides && fade)) {
                // Not done for a piece that is still fading out and comes back: it brightens again
                // from the opacity it has reached.
                piece->opacity.jumpTo(0);
            }
        } else if (target->second != piece->to) {
            if (!curve) {
                // Start and target become the same, so the piece lands there whatever slide_
                // happens to be at.
                piece->from = target->second;
            }
            piece->to = target->second;
        }
        if (piece->widget == marquee_) {
            // A new line is a new piece of text: it fades in afresh.
            if (piece->shown && fade && marquee_->text() != shownLine_) {
                // placeSoftware has already given the marquee its new text, so shownLine_ still
                // holds the one shown before.
                piece->opacity.jumpTo(0);
            }
            shownLine_ = marquee_->text();
        }
        // Set only now, since the tests above need to know whether the piece was there before this
        // pass.
        piece->shown = true;
        piece->opacity.moveTo(1, fade);
    }
    applyMotion();
    const bool busy = slide_.isAnimating() || barAlpha_.isAnimating() ||
                      std::any_of(pieces_.begin(), pieces_.end(),
                                  [](const auto& piece) { return piece->opacity.isAnimating(); });
    // Frames are asked for only while something moves, and only once: a change in the middle of a
    // motion uses the subscription already running.
    if (busy && !motionFrames_.isActive()) {
        motionFrames_ = frameClock_.subscribe([this](double) { applyMotion(); });
    }
}

// Carries the current values of the slide and the fades over to the widgets. It decides nothing
// about the layout, so it can run on each frame and also directly from movePieces.
void ZodizClosedStateView::applyMotion() {
    const double t = slide_.value();
    bool busy = slide_.isAnimating() || barAlpha_.isAnimating();
    for (const auto& piece : pieces_) {
        QWidget* widget = piece->widget;
        const bool fading = piece->opacity.isAnimating();
        busy = busy || fading;
        const double opacity = piece->opacity.value();
        // Out of the layout and done fading. Until then the piece keeps its last start and target,
        // so it stays put while it fades.
        if (!piece->shown && !fading) {
            widget->hide();
        } else {
            widget->setGeometry(between(piece->from, piece->to, t));
            widget->show();
        }
        if (opacity >= 1 || !widget->isVisibleTo(this)) {
            if (piece->effect != nullptr) {
                // Opaque again: it draws straight onto the notch once more.
                widget->setGraphicsEffect(nullptr);
                // setGraphicsEffect() deletes the effect it replaces, so the pointer must be
                // cleared or the next fade would write to a deleted object.
                piece->effect = nullptr;
            }
        } else {
            if (piece->effect == nullptr) {
                piece->effect = new QGraphicsOpacityEffect(widget);
                // The widget owns the effect from here on; piece->effect only refers to it.
                widget->setGraphicsEffect(piece->effect);
            }
            piece->effect->setOpacity(opacity);
        }
    }
    if (waveform_->isVisibleTo(this)) {
        QColor bars = barColor_;
        // The animated value is held to 0 to 1, the range setAlphaF accepts, in case a curve
        // overshoots.
        bars.setAlphaF(static_cast<float>(std::clamp(barAlpha_.value(), 0.0, 1.0)));
        waveform_->setState(barsOscillate_, bars);
    }
    // Stands after the loop because it may remove an entry from pieces_, which would break the
    // iteration.
    dropFadedSeal();
    if (!busy) {
        // Nothing moves any more, so the view stops following the clock until movePieces
        // subscribes again.
        motionFrames_.cancel();
    }
}

double ZodizClosedStateView::pieceOpacity(const QWidget* widget) const {
    for (const auto& piece : pieces_) {
        if (piece->widget == widget) {
            // A hidden piece reports 0 whatever its fade says, and so does a widget that is not
            // among the pieces.
            return widget->isVisibleTo(this) ? piece->opacity.value() : 0;
        }
    }
    return 0;
}

// Keeps to the two sides of the housing: one leading piece from the left, the status group against
// the right, and no line of text, since none is recorded as a target.
void ZodizClosedStateView::placeHardware(const Rules::Derived& d) {
    if (d.wings.leading) {
        placePiece(*d.wings.leading, d.leadingInset);
    }
    // The status group stands against the right edge: its slot, then the extras.
    double groupWidth = trailingWidth(d);
    for (const auto piece : d.wings.extras) {
        groupWidth += Rules::kTrailingGroupSpacing + pieceWidth(piece);
    }
    // The group is measured as a whole before it is placed. With a slot of 14, one extra of 14, a
    // spacing of 6 and an inset of 10, it is 34 wide; in a width of 200 it starts at 156 and the
    // extra ends at 190.
    double x = width() - d.trailingInset - groupWidth;
    placeTrailing(d, x);
    x += trailingWidth(d);
    for (const auto piece : d.wings.extras) {
        x += Rules::kTrailingGroupSpacing;
        placePiece(piece, x);
        x += pieceWidth(piece);
    }
}

// Sets everything in one centred row: the leading pieces, the trailing item, then the text. The
// text alone gives way when room is short, so its width is worked out last from what the others
// leave.
void ZodizClosedStateView::placeSoftware(const Rules::Derived& d) {
    const auto& settings = viewModel_.services().settingsManager.settings();
    const TavrinTheme theme = ViewEnvironment::theme(this);

    // The line of text: the highlight or the track scroll in the marquee,
    // the pomodoro's text in its own observer.
    QWidget* text = nullptr;
    double textNatural = 0;
    switch (d.text) {
    case Rules::ClosedText::highlight:
    case Rules::ClosedText::track: {
        std::string line;
        if (d.text == Rules::ClosedText::highlight) {
            // Counts on the rules to choose the highlight only when there is a message, and
            // likewise the track text only when there is a track.
            line = *highlightMessage_;
        } else {
            const auto& track = *viewModel_.services().audioService.currentTrack().get();
            line = Rules::trackText(track.title, track.artist);
        }
        marquee_->configure(QString::fromStdString(line), marqueeFont(), Rules::kMarqueeFontSize,
                            toQColor(theme.textPrimary()), Rules::kMarqueeSpeed, settings.marqueeHoldDelay);
        // A paused track's title rests at its start: nothing moves in a
        // notch that waits, and it scrolls again from the hold on play.
        marquee_->setResting(d.text == Rules::ClosedText::track &&
                             !viewModel_.services().audioService.isPlaying().get());
        text = marquee_;
        textNatural = marquee_->textWidth();
        break;
    }
    case Rules::ClosedText::pomodoro:
        pomodoroText_->setMarqueeHoldDelay(settings.marqueeHoldDelay);
        text = pomodoroText_;
        textNatural = pomodoroText_->naturalWidth();
        break;
    case Rules::ClosedText::none:
        break;
    }

    std::vector<Piece> leading;
    for (const auto piece : d.leadingSlot) {
        switch (piece) {
        case Rules::LeadingPiece::cleanupRing:
            leading.push_back(Piece::cleanupRing);
            break;
        case Rules::LeadingPiece::focusRing:
            leading.push_back(Piece::focusRing);
            break;
        case Rules::LeadingPiece::cover:
            // A cover without an image is left out here, so that it does not leave a gap for
            // nothing.
            if (pieceWidth(Piece::cover) > 0) {
                leading.push_back(Piece::cover);
            }
            break;
        }
    }
    double leadingWidth = 0;
    for (std::size_t i = 0; i < leading.size(); ++i) {
        leadingWidth += (i == 0 ? 0 : Rules::kLeadingSlotSpacing) + pieceWidth(leading[i]);
    }
    const double trailing = trailingWidth(d);
    // Everything but the text itself, gaps included. The gap after the leading pieces counts only
    // if there are any.
    double fixed = trailing + (leading.empty() ? 0 : leadingWidth + Rules::kSoftwareSpacing);
    if (text != nullptr) {
        fixed += Rules::kSoftwareSpacing;
    }
    // With a width of 300, an inset of 10 and 50 for the fixed parts, 230 are left. A text of 100
    // keeps its width and the row of 150 starts at 75; one of 400 is cut to 230 and the row starts
    // at the inset. The result is never negative, however narrow the view.
    const double room = std::max(0.0, width() - 2 * Rules::kSoftwareInset - fixed);
    const double textWidth = text != nullptr ? std::min(std::ceil(textNatural), room) : 0;
    const double total = fixed + textWidth;
    // If even the fixed parts are too wide, the row starts at the inset and runs over on the right
    // instead of on both sides.
    double x = std::max(Rules::kSoftwareInset, (width() - total) / 2);

    for (std::size_t i = 0; i < leading.size(); ++i) {
        if (i > 0) {
            x += Rules::kLeadingSlotSpacing;
        }
        placePiece(leading[i], x);
        x += pieceWidth(leading[i]);
    }
    if (!leading.empty()) {
        x += Rules::kSoftwareSpacing;
    }
    placeTrailing(d, x);
    x += trailing;
    if (text != nullptr) {
        x += Rules::kSoftwareSpacing;
        const int h =
            std::min(static_cast<int>(Rules::kMarqueeMaxHeight), std::max(text->sizeHint().height(), 16));
        // Rounded down so that the text does not reach past the room worked out for it.
        place(text, x, height() / 2.0, QSize(static_cast<int>(std::floor(textWidth)), h));
    }
}

void ZodizClosedStateView::place(QWidget* widget, double x, double centreY, QSize size) {
    // The pieces get there in movePieces, at once or along the change's curve.
    targets_.emplace_back(widget, frameAt(x, centreY, size));
    placedHints_.emplace_back(widget, widget->sizeHint());
}

QSize ZodizClosedStateView::sizeHint() const {
    // The model decides the size; the pieces fit themselves into it and never make the notch
    // larger.
    const auto size = viewModel_.currentSize().get();
    return {static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
}

bool ZodizClosedStateView::event(QEvent* event) {
    // The pieces are placed by hand, without a QLayout, so a visible child's updateGeometry()
    // arrives here as this event.
    if (event->type() == QEvent::LayoutRequest) {
        // A piece's content changed its size (the percent gaining a digit, a
        // new intention). Re-placing records the sizes asked for, so a piece
        // that asks again for the same size causes no further round.
        const bool resized = std::any_of(placedHints_.begin(), placedHints_.end(), [](const auto& entry) {
            return entry.first->sizeHint() != entry.second;
        });
        if (resized) {
            refresh();
        }
    }
    return QWidget::event(event);
}

void ZodizClosedStateView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // All places are worked out from the current width and height, so a new size needs a full
    // layout.
    refresh();
}

void ZodizClosedStateView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // Accepting the press makes Qt send the release here as well, even if the pointer has left
        // the view by then.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZodizClosedStateView::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs both its ends here: a press that began in this view and a left release inside
    // it. Dragging out before letting go calls it off.
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared for a release of any button and before expand() is called, so no old press can
    // complete a later click.
    pressed_ = false;
    if (click) {
        event->accept();
        viewModel_.expand();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZodizClosedStateView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The same value places the widgets in applyMotion, so painted and real pieces move together.
    const double t = slide_.value();
    const QRectF coverAt = between(coverFrom_, coverRect_, t);
    const QRectF glyphAt = between(glyphFrom_, glyphRect_, t);
    // A frame of the waveform beside them repaints neither the cover nor the
    // glyph; a symbol's strokes may reach a little past its square.
    const QRectF area(event->rect());
    const auto touches = [&area](const QRectF& rect) {
        // Half the width on each side, but at least 2: a glyph 14 wide is repainted when something
        // within 7 of it changes.
        const double margin = std::max(2.0, rect.width() / 2);
        return area.intersects(rect.adjusted(-margin, -margin, margin, margin));
    };

    if (!coverRect_.isEmpty() && touches(coverAt)) {
        painter.setOpacity(coverFade_.value());
        if (const QImage* image = coverImage()) {
            const auto& track = viewModel_.services().audioService.currentTrack().get();
            if (track && track->artwork) {
                // The artwork fills its rounded square, cropped to keep its proportions.
                painter.save();
                painter.setClipPath(ControlPainting::roundedShape(coverAt, Rules::kArtworkCornerRadius));
                const QSizeF scaled =
                    QSizeF(image->size()).scaled(coverAt.size(), Qt::KeepAspectRatioByExpanding);
                // An image of 200 by 100 in a square of 20 is drawn 40 by 20, so 10 on either side
                // fall outside the clip.
                const QRectF target(coverAt.center().x() - scaled.width() / 2,
                                    coverAt.center().y() - scaled.height() / 2, scaled.width(),
                                    scaled.height());
                painter.drawImage(target, *image);
                painter.restore();
            } else {
                // The player's icon fits its square whole.
                const QSizeF scaled = QSizeF(image->size()).scaled(coverAt.size(), Qt::KeepAspectRatio);
                // Here the same 200 by 100 is drawn 20 by 10, with 5 left free above and below.
                const QRectF target(coverAt.center().x() - scaled.width() / 2,
                                    coverAt.center().y() - scaled.height() / 2, scaled.width(),
                                    scaled.height());
                painter.drawImage(target, *image);
            }
        }
        painter.setOpacity(1);
    }

    const double appearance = glyphFade_.value();
    // The old glyph gets what the new one still lacks: at an appearance of 0.3 it is drawn at 0.7.
    // Once the new one is complete, the old one is forgotten.
    if (leavingGlyph_ && appearance < 1) {
        if (touches(leavingRect_)) {
            paintGlyph(painter, *leavingGlyph_, leavingRect_, 1 - appearance);
        }
    } else {
        leavingGlyph_.reset();
    }
    if (!glyphRect_.isEmpty() && touches(glyphAt)) {
        paintGlyph(painter, glyph_, glyphAt, appearance);
    }
}

// Serves the arriving and the leaving glyph alike, so one shrinks the way the other grows. At an
// appearance of 0.5 the scale is 0.925, taken about the centre of the rectangle.
void ZodizClosedStateView::paintGlyph(QPainter& painter, Trailing glyph, const QRectF& rect,
                                      double appearance) {
    if (appearance <= 0) {
        return;
    }
    constexpr double kEntryScale = 0.85;
    const TavrinTheme theme = ViewEnvironment::theme(this);
    painter.save();
    painter.setOpacity(appearance);
    const double scale = kEntryScale + (1 - kEntryScale) * appearance;
    const QPointF centre = rect.center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    switch (glyph) {
    case Trailing::highlightSeal:
        SymbolImage::paint(painter, rect, "checkmark.seal.fill", toQColor(theme.successText()));
        break;
    case Trailing::keepAwake:
        SymbolImage::paint(painter, rect, "cup.and.saucer.fill", toQColor(theme.accentText()));
        break;
    case Trailing::brandMark:
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(theme.textSecondary()));
        painter.drawPath(tavrinLogoPath(rect));
        break;
    // The other kinds are widgets that draw themselves.
    default:
        break;
    }
    painter.restore();
}

#include "ZodizClosedStateView.moc"
