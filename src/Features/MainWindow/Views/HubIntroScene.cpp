/*
 * Plays a module's film on a fixed-size stage, one tick a second. A timer wakes advance, which
 * asks the film for the frame of the present tick and either shows it at once or glides to it,
 * with glideTo mixing the old and new frames on the frame clock. target_ is the frame the tick
 * calls for and shown_ the one painted; they differ only while glide_ is set. Exposure and the
 * reduced-motion setting go through reevaluate, which starts or stops the clocks, and a new step
 * or module goes through restart.
 */
#include "Features/MainWindow/Views/HubIntroScene.h"

#include "Features/MainWindow/Models/HubIntroStage.h"
#include "Features/MainWindow/Views/HubIntroFilm.h"
#include "Features/MainWindow/Views/HubIntroFilms.h"
#include "Platform/Clock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIntroDesktop.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/TavrinThemeResolver.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/ViewExposure.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The value a piece carries under this key is how long its glide lasts; none, or zero, makes it
// jump to its place.
constexpr const char* kGlideKey = "animate";
// Room around a gliding piece for its shadow and border.
constexpr int kGlideMargin = 24;

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

// Texts are not compared, so a piece whose wording alone changed does not start a glide.
bool samePlace(const HubIntroPiece& a, const HubIntroPiece& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.opacity == b.opacity &&
           a.values == b.values;
}

} // namespace

HubIntroScene::HubIntroScene(TavrinModuleID module, int step, QWidget* parent)
    : HubIntroScene(module, step, ViewTiming::runLoop(), ViewTiming::clock(), parent) {}

HubIntroScene::HubIntroScene(TavrinModuleID module, int step, platform::RunLoop& runLoop,
                             const platform::Clock& clock, QWidget* parent)
    : HubIntroScene(module, step, HubIntroFilms::make(module), runLoop, clock, parent) {}

HubIntroScene::HubIntroScene(TavrinModuleID module, int step, std::unique_ptr<HubIntroFilm> film,
                             platform::RunLoop& runLoop, const platform::Clock& clock, QWidget* parent)
    : QWidget(parent), module_(module), step_(step), runLoop_(runLoop), clock_(clock),
      film_(std::move(film)) {
    setFixedSize(kWidth, kHeight);
    // A picture: the text around it carries the meaning.
    installAccessibleInterface<HubIntroScene, DecorativeAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::Published<TavrinTheme>& zodizThemes = TavrinThemeResolver::hasShared()
                                                        ? TavrinThemeResolver::shared().zodizThemePublisher()
                                                        : ownZodizThemes_;
    desktop_ = new TavrinIntroDesktop(zodizThemes, HubIntroStage::showsZodiz(module_, step_), nullptr, this);
    desktop_->setGeometry(0, 0, kWidth, kHeight);
    // The painter reads exposure_, which is made further down, so nothing may paint the desktop
    // before the constructor gets there.
    desktop_->setContentPainter([this](QPainter& painter, const QRegion&) {
        // A picture taken while no one sees the stage (a render, a grab)
        // shows the present tick: no clock runs to have moved it there.
        if (!exposure_->isSeen()) {
            // No repaint is asked for, since this already runs inside one.
            advance(false, false);
        }
        film_->paint(painter, shown_, step_, ViewEnvironment::theme(this));
    });
    frames_ = std::make_unique<FrameClock>(desktop_, runLoop_, clock_);
    // The frame clock is made before this and before restart, because both can lead to advance,
    // which uses it.
    exposure_ = std::make_unique<ViewExposure>(this, [this](bool) { reevaluate(); });
    subscriptions_.add(ViewTiming::subscribeReducesMotionChanges([this] { reevaluate(); }));
    restart();
}

HubIntroScene::~HubIntroScene() {
    // The frame clock's handler reads this scene: end it first.
    frameSubscription_.cancel();
    timer_.cancel();
}

std::string HubIntroScene::identity() const {
    return HubIntroStage::identity(module_, step_);
}

void HubIntroScene::setStep(int step) {
    if (step == step_) {
        return;
    }
    step_ = step;
    restart();
}

void HubIntroScene::setModule(TavrinModuleID module) {
    if (module == module_) {
        return;
    }
    module_ = module;
    // The film always comes from HubIntroFilms here, even if the constructor was given another
    // one.
    film_ = HubIntroFilms::make(module_);
    restart();
}

void HubIntroScene::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reevaluate();
}

void HubIntroScene::restart() {
    start_ = clock_.monotonic();
    // No tick has this number, so the advance below takes a new frame even when the restarted film
    // is at the tick it had before.
    tick_ = -1;
    glide_.reset();
    frameSubscription_.cancel();
    desktop_->setShowsZodiz(HubIntroStage::showsZodiz(module_, step_));
    advance(false);
    reevaluate();
}

int HubIntroScene::currentTick() const {
    // Holding one tick keeps the film still while motion is reduced.
    if (ViewTiming::reducesMotion()) {
        return HubIntroStage::kFirstTick;
    }
    return HubIntroStage::tick(clock_.monotonic() - start_);
}

void HubIntroScene::reevaluate() {
    // The null test covers a call that arrives before the constructor has assigned exposure_.
    const bool runs = exposure_ && exposure_->isSeen() && !ViewTiming::reducesMotion();
    if (!runs) {
        timer_.cancel();
        // No more frames will come, so a glide under way is cut to its end; otherwise the pieces
        // would stay halfway.
        if (glide_) {
            glide_.reset();
            frameSubscription_.cancel();
            shown_ = target_;
            desktop_->update();
        }
        if (ViewTiming::reducesMotion()) {
            advance(false);
        }
        return;
    }
    // The film's time runs on while it is hidden, so on return the stage jumps to the present tick
    // instead of gliding from an old one.
    advance(false);
    scheduleNext();
}

// Wakes at the next whole second since the start; an early wake-up finds
// the same tick and sleeps the rest of the second.
void HubIntroScene::scheduleNext() {
    const double elapsed = std::max(0.0, clock_.monotonic() - start_);
    // At 2.3 seconds the wait is 0.7; at exactly 2 it is a full second, so the delay is never
    // zero.
    const double delay = std::floor(elapsed) + 1 - elapsed;
    timer_ = platform::Timer::after(runLoop_, delay, [this] {
        advance(true);
        scheduleNext();
    });
}

void HubIntroScene::advance(bool glide, bool repaint) {
    const int tick = currentTick();
    if (tick == tick_) {
        return;
    }
    tick_ = tick;
    HubIntroFrame next = film_->frame(step_, tick_, {clock_.now()});
    // During a glide even an equal frame goes on, so that the glide is started again from where it
    // stands or dropped.
    if (next == target_ && !glide_) {
        // A second in which nothing moved paints nothing.
        return;
    }
    // A tick that lands in mid-glide starts from what is on screen, so the pieces do not jump
    // back.
    const HubIntroFrame from = glide_ ? shown_ : target_;
    target_ = std::move(next);
    bool glides = false;
    if (glide) {
        for (const HubIntroPiece& piece : target_.pieces) {
            if (piece.value(kGlideKey) <= 0) {
                continue;
            }
            // One moved piece is enough to start the frame clock. A piece the earlier frame lacks
            // has nowhere to glide from and just appears.
            const HubIntroPiece* before = from.piece(piece.name);
            if (before != nullptr && !samePlace(*before, piece)) {
                glides = true;
                break;
            }
        }
    }
    if (glides) {
        glide_ = Glide{from, frames_->now()};
        shown_ = from;
        // At progress 0 this puts the gliding pieces at their old places and the others at their
        // new ones, before the first frame arrives.
        glideTo(glide_->startedAt);
        frameSubscription_ = frames_->subscribe([this](double now) { glideTo(now); });
        frames_->setRepaint([this] {
            if (glide_) {
                desktop_->update(glideArea(glide_->from, target_));
            }
        });
    } else {
        glide_.reset();
        frameSubscription_.cancel();
        shown_ = target_;
    }
    // The whole stage is repainted once, because pieces that jumped can lie outside the glide's
    // area.
    if (repaint) {
        desktop_->update();
    }
}

// Every piece but the gliding ones stands where the tick puts it; a gliding
// one eases from where it was over its own duration.
void HubIntroScene::glideTo(double now) {
    if (!glide_) {
        return;
    }
    bool settled = true;
    HubIntroFrame frame = target_;
    for (HubIntroPiece& piece : frame.pieces) {
        const double duration = piece.value(kGlideKey);
        const HubIntroPiece* before = glide_->from.piece(piece.name);
        if (duration <= 0 || before == nullptr) {
            continue;
        }
        // A glide of 0.4 that began at 10.0 is at 0.25 when now is 10.1. Pieces may have different
        // lengths: a finished one rests at its target while the others go on.
        const double progress = std::clamp((now - glide_->startedAt) / duration, 0.0, 1.0);
        if (progress >= 1) {
            continue;
        }
        settled = false;
        const double t = TavrinMotion::easeInEaseOut(progress);
        piece.x = mix(before->x, piece.x, t);
        piece.y = mix(before->y, piece.y, t);
        piece.width = mix(before->width, piece.width, t);
        piece.height = mix(before->height, piece.height, t);
        piece.opacity = mix(before->opacity, piece.opacity, t);
        for (auto& [key, value] : piece.values) {
            // The length of the glide is not itself eased. A value the earlier frame lacks takes
            // its new number at once.
            if (key == kGlideKey) {
                continue;
            }
            if (const auto it = before->values.find(key); it != before->values.end()) {
                value = mix(it->second, value, t);
            }
        }
    }
    shown_ = std::move(frame);
    if (settled) {
        // Taken before the reset, which drops the frame it reads.
        const QRect area = glideArea(glide_->from, target_);
        glide_.reset();
        shown_ = target_;
        // Ending the subscription from inside its own frame is allowed; the
        // last repaint is asked for here since the clock may not ask again.
        frameSubscription_.cancel();
        desktop_->update(area);
    }
}

QRect HubIntroScene::glideArea(const HubIntroFrame& a, const HubIntroFrame& b) const {
    QRect area;
    for (const HubIntroPiece& piece : b.pieces) {
        if (piece.value(kGlideKey) <= 0) {
            continue;
        }
        const QRectF to(piece.x, piece.y, piece.width, piece.height);
        // Start and end are joined, so the way between them is covered: a piece 50 wide going from
        // x 100 to 300 needs 100 to 350, and 76 to 374 with the margin.
        area |= to.toAlignedRect();
        if (const HubIntroPiece* before = a.piece(piece.name)) {
            area |= QRectF(before->x, before->y, before->width, before->height).toAlignedRect();
        }
    }
    return area.adjusted(-kGlideMargin, -kGlideMargin, kGlideMargin, kGlideMargin);
}
