/*
 * Shows the offer to undo the clipboard's pending removal and swaps toasts as that removal
 * changes. Each change from the service leads to refresh(), which compares removal ids, moves the
 * current toast from banner_ to leaving_ and builds a new one if something is pending. Two
 * animators run on one frame clock, and followFrames() applies their values and deletes the
 * leaving toast once its animation ends. The undo button only calls the service; the toast goes
 * when the service's pending removal changes.
 */
#include "Features/Clipboard/Views/ClipboardUndoToast.h"

#include "Core/Localization/Loc.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowToast.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QGraphicsOpacityEffect>

namespace {

// Asked for at each fade, so a change of the reduce motion setting counts from the next one.
TavrinAnimationCurve fade() {
    return TavrinMotion::standard(ViewTiming::reducesMotion());
}

// A null widget or one without an opacity effect is left as it is, so callers need not check which
// toasts exist.
void setOpacity(QWidget* widget, double opacity) {
    if (widget == nullptr) {
        return;
    }
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect())) {
        effect->setOpacity(std::clamp(opacity, 0.0, 1.0));
    }
}

} // namespace

ClipboardUndoToast::ClipboardUndoToast(ClipboardMonitorService& clipboardService, bool isWindow,
                                       QWidget* parent)
    : QWidget(parent), clipboardService_(clipboardService), isWindow_(isWindow), frameClock_(this),
      entering_(frameClock_, 1), leavingOpacity_(frameClock_, 0) {
    setObjectName(QStringLiteral("clipboardUndoToast"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    service_ = clipboardService_.pendingRemoval().subscribeChanges(
        [this](const std::optional<ClipboardRemoval>&) { refresh(); });
    refresh();
    setVisible(banner_ != nullptr);
    // What is pending as the toast is built shows at once.
    entering_.jumpTo(1);
    setOpacity(banner_, 1);
    // Must follow jumpTo(1): the effect is dropped only when the entering animation is not
    // running.
    dropSettledEffect();
}

void ClipboardUndoToast::dropSettledEffect() {
    // The fade's effect draws the toast through a picture of its own, which
    // a parent drawn into another picture (a grab of the page) leaves out;
    // at rest the toast needs none.
    if (banner_ != nullptr && !entering_.isAnimating() && banner_->graphicsEffect() != nullptr) {
        banner_->setGraphicsEffect(nullptr);
    }
}

ClipboardUndoToast::~ClipboardUndoToast() = default;

// One removed entry is named by its kind: no texts means it was an image. A count of 3 takes the
// "many" message with the number 3, whatever the mix.
std::string ClipboardUndoToast::text(const ClipboardRemoval& removal) {
    if (removal.count() == 1) {
        return loc(removal.texts.empty() ? "clipboard.removed.image" : "clipboard.removed.text");
    }
    return loc("clipboard.removed.many", removal.count());
}

// In the window the banner is a wrapper, so the toast inside it is returned; elsewhere the banner
// is the toast itself.
TavrinToast* ClipboardUndoToast::toast() const {
    if (banner_ == nullptr) {
        return nullptr;
    }
    if (auto* window = qobject_cast<TavrinWindowToast*>(banner_.data())) {
        return window->toast();
    }
    return qobject_cast<TavrinToast*>(banner_.data());
}

bool ClipboardUndoToast::isAnimating() const {
    return entering_.isAnimating() || leavingOpacity_.isAnimating();
}

void ClipboardUndoToast::refresh() {
    const auto& removal = clipboardService_.pendingRemoval().get();
    std::optional<std::string> id = removal ? std::optional(removal->id) : std::nullopt;
    // The same id again, or none after none, changes nothing, so a repeated notice does not
    // restart the fade. With A shown and B arriving, A moves to leaving_ and B becomes banner_; if
    // B then goes before A is done, A is hidden and B takes its place in leaving_.
    if (id == shownID_) {
        return;
    }
    shownID_ = std::move(id);
    // The shown toast fades out; one still fading from an earlier change goes
    // at once (later in this turn: its undo button may be what got us here).
    // A commit followed at once by a newer removal keeps the first one fading.
    if (banner_ != nullptr) {
        if (leaving_ != nullptr) {
            leaving_->hide();
            leaving_->deleteLater();
        }
        leaving_ = banner_;
        banner_ = nullptr;
        leavingOpacity_.animate(1, 0, fade());
    }
    if (removal) {
        const QString message = QString::fromStdString(text(*removal));
        const QString undoTitle = QString::fromStdString(loc("clipboard.undo"));
        auto action = [this] { undo(); };
        QWidget* banner = nullptr;
        if (isWindow_) {
            banner = new TavrinWindowToast(message, TavrinToast::Kind::info, undoTitle, action, this);
        } else {
            banner = new TavrinToast(message, TavrinToast::Kind::info, undoTitle, action, this);
        }
        banner->setProperty("removalID", QString::fromStdString(removal->id));
        banner->setGraphicsEffect(new QGraphicsOpacityEffect(banner));
        banner_ = banner;
        entering_.animate(0, 1, fade());
        // Set before show(), so the new toast does not flash at full opacity ahead of its first
        // frame.
        setOpacity(banner_, entering_.value());
        banner->show();
    }
    setVisible(banner_ != nullptr || leaving_ != nullptr);
    // Comes after both animations were started, since it subscribes only while one of them runs.
    followFrames();
    dropSettledEffect();
    place();
    updateGeometry();
}

void ClipboardUndoToast::undo() {
    // The button that runs this belongs to the toast that the undo removes.
    clipboardService_.undoRemoval();
}

void ClipboardUndoToast::followFrames() {
    // One subscription serves both fades. It reads the members afresh each frame, so a toast
    // swapped in midway is followed without subscribing again.
    if (!isAnimating() || frames_.isActive()) {
        return;
    }
    frames_ = frameClock_.subscribe([this](double) {
        setOpacity(banner_, entering_.value());
        setOpacity(leaving_, leavingOpacity_.value());
        dropSettledEffect();
        if (!leavingOpacity_.isAnimating() && leaving_ != nullptr) {
            leaving_->hide();
            leaving_->deleteLater();
            leaving_ = nullptr;
            // With no current toast left the whole widget hides, and updateGeometry() lets the
            // host take back the room.
            setVisible(banner_ != nullptr);
            updateGeometry();
        }
        if (!isAnimating()) {
            // Ends the frame calls while nothing moves; the next refresh() that starts a fade
            // subscribes again.
            frames_.cancel();
        }
    });
}

QSize ClipboardUndoToast::sizeHint() const {
    // The current toast sets the size; the leaving one counts only when there is no other. With
    // neither, the size is zero.
    const QWidget* shown = banner_ != nullptr ? banner_.data() : leaving_.data();
    return shown != nullptr ? shown->sizeHint() : QSize(0, 0);
}

QSize ClipboardUndoToast::minimumSizeHint() const {
    const QWidget* shown = banner_ != nullptr ? banner_.data() : leaving_.data();
    return shown != nullptr ? shown->minimumSizeHint() : QSize(0, 0);
}

int ClipboardUndoToast::heightForWidth(int width) const {
    const QWidget* shown = banner_ != nullptr ? banner_.data() : leaving_.data();
    return shown != nullptr ? shown->heightForWidth(width) : 0;
}

void ClipboardUndoToast::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Both toasts sit on the bottom edge, each at its own width. In a host 400 wide, a toast wanting
// 250 starts at x = 75; one wanting 600 gets 400, starts at 0 and takes the height it needs for
// that width.
void ClipboardUndoToast::place() {
    for (QWidget* shown : {banner_.data(), leaving_.data()}) {
        if (shown == nullptr) {
            continue;
        }
        // The pill hugs its text: centred in the width the host gives.
        const int width = std::min(this->width(), shown->sizeHint().width());
        const int height = shown->heightForWidth(width);
        shown->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
    }
}
