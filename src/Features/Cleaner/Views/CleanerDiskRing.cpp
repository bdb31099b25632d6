/*
 * Draws a ring gauge with two texts in its centre. setInputs() compares new inputs with the old
 * ones and gives seven animators their targets; these share one frame clock, whose callback asks
 * for a repaint around the texts. paintEvent() reads the animators' present values through
 * moment(), lets the layout plan the strokes and draws them over a cached track. The texts go
 * another way: layoutTexts() fits and places them when they, the text scale or the widget's size
 * change. Assistive tools read the inputs, thus the targets and not the values in motion.
 */
#include "Features/Cleaner/Views/CleanerDiskRing.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

namespace Layout = CleanerDiskRingLayout;

constexpr double kTextWidth = 136;
constexpr int kTextSpacing = 4;
constexpr double kValueMinimumScale = 0.7;
constexpr double kUsedOpacity = 0.55;
constexpr TavrinTextStyle kValueStyle = TavrinTextStyle::display(30);

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// One element for assistive tools: the caller's label, and the value a
// user would read off the ring.
class RingAccessible final : public QAccessibleWidget {
public:
    explicit RingAccessible(CleanerDiskRing* ring) : QAccessibleWidget(ring, QAccessible::Indicator) {}

    QString text(QAccessible::Text kind) const override {
        // The constructor accepts nothing but a CleanerDiskRing, which is what this cast relies
        // on.
        const auto* ring = static_cast<const CleanerDiskRing*>(widget());
        if (kind == QAccessible::Name) {
            return QString::fromStdString(ring->inputs().accessibilityText);
        }
        if (kind == QAccessible::Value) {
            return ring->accessibleValue();
        }
        return QAccessibleWidget::text(kind);
    }
    // The two labels are child widgets, which QAccessibleWidget would list by default, and the
    // value would then be met twice. These three overrides must agree with one another: no count,
    // no child, no index.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The value's style, shrunk (to no less than 70 %) until its text fits
// `room` on one line; past that the line is cut.
TavrinTextStyle fittedValueStyle(const QWidget* widget, const QString& value, double room) {
    const auto advance = [&](double scale) {
        TavrinTextStyle scaled = kValueStyle;
        scaled.size = kValueStyle.size * scale;
        return QFontMetricsF(tavrinFont(widget, scaled)).horizontalAdvance(value);
    };
    double scale = 1;
    // An empty value measures 0 and fails the second test, so the division below never has a zero
    // divisor. A room of 0 leaves the full size.
    if (const double natural = advance(1); room > 0 && natural > room) {
        // With a room of 136, a text 160 wide gets 0.85, so size 30 becomes 25.5; one 250 wide
        // would need 0.544, is held at 0.7 (size 21) and gets cut.
        scale = std::max(kValueMinimumScale, room / natural);
        // Glyphs do not scale exactly with the size: step down until it fits.
        for (int step = 0; step < 4 && scale > kValueMinimumScale && advance(scale) > room; ++step) {
            // Corrects by the measured excess: at scale 0.85 a text that still takes 138 of 136
            // goes to about 0.837. The extra 0.001 keeps a step from stalling on a rounded width,
            // and the limit of four steps bounds the font measuring.
            scale = std::max(kValueMinimumScale, scale * room / advance(scale) - 0.001);
        }
    }
    TavrinTextStyle fitted = kValueStyle;
    fitted.size = kValueStyle.size * scale;
    return fitted;
}

QColor roleColor(const TavrinTheme& theme, Layout::Role role) {
    switch (role) {
    case Layout::Role::used: {
        QColor color = toQColor(theme.textTertiary());
        // Multiplied, not set, so a theme colour that is already translucent stays so in
        // proportion: an alpha of 0.8 becomes 0.44.
        color.setAlphaF(static_cast<float>(color.alphaF() * kUsedOpacity));
        return color;
    }
    case Layout::Role::selected:
    case Layout::Role::progress:
    case Layout::Role::innerShare:
        return toQColor(theme.accent());
    case Layout::Role::unselected:
        return toQColor(theme.accentMuted());
    case Layout::Role::innerTrack:
        return toQColor(theme.track());
    }
    return toQColor(theme.track());
}

// Qt's ellipse and arc calls take the bounding square, not centre and radius: centre (108, 108)
// with radius 99 gives x 9, y 9 and a side of 198. A pen is centred on that line, so half the
// stroke lies outside it.
QRectF circleRect(const Layout::Circle& circle) {
    return {circle.centerX - circle.radius, circle.centerY - circle.radius, 2 * circle.radius,
            2 * circle.radius};
}

} // namespace

// The animators take clock_ at construction, so the header must keep it declared ahead of them:
// members are built in that order and destroyed in reverse, which lets the clock outlive its
// users.
CleanerDiskRing::CleanerDiskRing(QWidget* parent)
    : QWidget(parent), clock_(this), used_(clock_), selected_(clock_), unselected_(clock_), progress_(clock_),
      scanShare_(clock_), share_(clock_), innerShown_(clock_) {
    installAccessibleInterface<CleanerDiskRing, RingAccessible>();
    setObjectName(QStringLiteral("cleanerDiskRing"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new PlainTextBlock({}, kValueStyle, {}, this);
    value_->setObjectName(QStringLiteral("cleanerDiskRingValue"));
    value_->setLineLimit(1);
    value_->setAlignment(Qt::AlignHCenter);
    caption_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, this);
    caption_->setObjectName(QStringLiteral("cleanerDiskRingCaption"));
    caption_->setLineLimit(2);
    caption_->setAlignment(Qt::AlignHCenter);
    // The ring is one element; its texts are read through it.
    for (auto* child : {value_, caption_}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A frame moves only the strokes: the texts in the middle stay as drawn.
    clock_.setRepaint(
        [this] { update(QRegion(rect()) - QRegion(value_->geometry() | caption_->geometry())); });
    // Any change renews the colours, which also schedules a repaint; the costlier measuring of the
    // texts is kept for a new text scale, the one change handled here that alters their size.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        applyTheme();
        if ((changes & ViewEnvironment::textScaleChanged) != 0) {
            layoutTexts();
        }
    });
    applyTheme();
}

CleanerDiskRing::~CleanerDiskRing() = default;

const CleanerDiskRing::Inputs& CleanerDiskRing::inputs() const {
    return inputs_;
}

void CleanerDiskRing::setInputs(Inputs inputs) {
    if (inputs == inputs_) {
        return;
    }
    // The old inputs are kept for the comparisons below, which decide what animates. inputs_ is
    // moved-from until the next line, so nothing may read it in between.
    const Inputs before = std::move(inputs_);
    inputs_ = std::move(inputs);
    // A ring no one sees has nothing to show on the way: it takes its new
    // values at once and runs no clock.
    const std::optional<TavrinAnimationCurve> curve =
        isVisible() ? std::optional(TavrinMotion::standard(ViewTiming::reducesMotion())) : std::nullopt;
    if (!(inputs_.arcs == before.arcs)) {
        used_.moveTo(inputs_.arcs.used, curve);
        selected_.moveTo(inputs_.arcs.selected, curve);
        unselected_.moveTo(inputs_.arcs.unselected, curve);
    }
    // Progress and its visibility are separate animators. Going from none to 0.3 restarts the arc
    // at 0 and fades it in; 0.3 to 0.5 carries on from where the arc stands; 0.5 to none leaves
    // progress_ alone and lowers scanShare_ to 0.
    if (inputs_.scanProgress != before.scanProgress) {
        if (inputs_.scanProgress) {
            // A scan that starts grows its arc from the top.
            if (!before.scanProgress) {
                progress_.jumpTo(0);
            }
            progress_.moveTo(*inputs_.scanProgress, curve);
            scanShare_.moveTo(1, curve);
        } else {
            // The last progress fades out where it stood.
            scanShare_.moveTo(0, curve);
        }
    }
    if (inputs_.selectionShare != before.selectionShare) {
        if (inputs_.selectionShare) {
            if (!before.selectionShare) {
                // progress_ and share_ keep their last value while they fade out, so a share that
                // appears anew must be put back to 0 or it would start from the old one.
                share_.jumpTo(0);
            }
            share_.moveTo(*inputs_.selectionShare, curve);
            innerShown_.moveTo(1, curve);
        } else {
            innerShown_.moveTo(0, curve);
        }
    }
    const bool textsChanged = inputs_.value != before.value || inputs_.caption != before.caption;
    // Both texts must be set before layoutTexts(), which measures what the labels hold and not the
    // inputs.
    value_->setText(text(inputs_.value));
    caption_->setText(text(inputs_.caption));
    if (inputs_.valueIsAccent != before.valueIsAccent) {
        applyTheme();
    }
    if (textsChanged || inputs_.lineWidth != before.lineWidth) {
        layoutTexts();
    }
    // A new line width alone gives no animator a target, so the clock would bring no frame for it;
    // this repaint does.
    update();
}

CleanerDiskRingLayout::Moment CleanerDiskRing::moment() const {
    return {
        .arcs = {used_.value(), selected_.value(), unselected_.value()},
        .progress = progress_.value(),
        .scanShare = scanShare_.value(),
        .share = share_.value(),
        .innerShown = innerShown_.value(),
    };
}

bool CleanerDiskRing::isAnimating() const {
    // A new animator must be listed here as well as in moment(), or the ring would report rest
    // while it still moves.
    for (const ControlAnimator* animator :
         {&used_, &selected_, &unselected_, &progress_, &scanShare_, &share_, &innerShown_}) {
        if (animator->isAnimating()) {
            return true;
        }
    }
    return false;
}

QString CleanerDiskRing::accessibleValue() const {
    if (inputs_.scanProgress) {
        // Takes the progress that was set, not the animated one, so the percentage read out does
        // not lag behind the scan.
        return text(locPercent(*inputs_.scanProgress, LocalizationManager::appLocale()));
    }
    return text(inputs_.value);
}

QSize CleanerDiskRing::sizeHint() const {
    return {180, 180};
}

void CleanerDiskRing::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // The value's colour depends on the inputs as well as the theme, which is why setInputs()
    // calls this when valueIsAccent flips.
    value_->setColor(inputs_.valueIsAccent ? theme.accentText() : theme.textPrimary());
    caption_->setColor(theme.textSecondary());
    update();
}

void CleanerDiskRing::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutTexts();
}

// Centres the value and caption as one block. In a ring of 216 by 216 the room is 136 and left is
// 40; with a value 36 high and a caption 18 high the total is 58, so the value starts at 79 and
// the caption at 119. A ring narrower than 136 gives the texts its full width.
void CleanerDiskRing::layoutTexts() {
    const int room = static_cast<int>(std::min(kTextWidth, static_cast<double>(width())));
    const QString shownValue = value_->text();
    // The style has to be set before the height is asked for, as the height follows from the
    // fitted font. Fitting starts from the full size on each call, so a shorter value grows back.
    value_->setTextStyle(fittedValueStyle(value_, shownValue, room));
    const int valueHeight = value_->heightForWidth(room);
    const bool hasCaption = !caption_->text().isEmpty();
    const int captionHeight = hasCaption ? caption_->heightForWidth(room) : 0;
    const int total = valueHeight + (hasCaption ? kTextSpacing + captionHeight : 0);
    const int left = (width() - room) / 2;
    const int top = (height() - total) / 2;
    value_->setGeometry(left, top, room, valueHeight);
    // Set even without a caption: the clock's repaint leaves out the bounding box of both texts,
    // and the height of an earlier caption would otherwise stay in it.
    caption_->setGeometry(left, top + valueHeight + kTextSpacing, room, captionHeight);
    caption_->setVisible(hasCaption);
}

void CleanerDiskRing::paintEvent(QPaintEvent* event) {
    const auto plan = Layout::plan(width(), height(), inputs_.lineWidth, moment());
    // A widget too small for a ring, or a line width not above zero, draws nothing, the track
    // included.
    if (plan.outer.radius <= 0 || inputs_.lineWidth <= 0) {
        return;
    }
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    const QColor trackColor = toQColor(theme.track());
    const QRectF outer = circleRect(plan.outer);
    // The key names what the track's look depends on besides the size and pixel ratio passed with
    // it. Anything further that the lambda comes to draw from must join the key, or an outdated
    // picture could be shown.
    track_.draw(painter, event->region(), QPointF(0, 0), size(), devicePixelRatioF(),
                CachedPicture::Key().add(trackColor).add(inputs_.lineWidth), [&](QPainter& base) {
                    base.setRenderHint(QPainter::Antialiasing);
                    base.setBrush(Qt::NoBrush);
                    base.setPen(QPen(trackColor, inputs_.lineWidth, Qt::SolidLine, Qt::FlatCap));
                    base.drawEllipse(outer);
                });
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const auto& stroke : plan.arcs) {
        QColor color = roleColor(theme, stroke.role);
        // The stroke's opacity scales the role's own alpha, so fades keep the proportions: a used
        // arc at 0.55 is drawn at 0.275 when its opacity is 0.5.
        color.setAlphaF(static_cast<float>(color.alphaF() * stroke.opacity));
        painter.setPen(
            QPen(color, stroke.lineWidth, Qt::SolidLine, stroke.roundCap ? Qt::RoundCap : Qt::FlatCap));
        const QRectF circle = circleRect(stroke.onInnerCircle ? plan.inner : plan.outer);
        // A full turn is drawn as a closed ellipse, since an arc would have two ends meeting at
        // its start, where a seam or the caps could show.
        if (stroke.span.start <= 0 && stroke.span.end >= 1) {
            painter.drawEllipse(circle);
            continue;
        }
        const auto sweep = Layout::sweep(stroke.span);
        QPainterPath path;
        // arcTo() joins the path's current point to the start of the arc with a straight line, so
        // without this move a line would run in from the origin.
        path.arcMoveTo(circle, sweep.startDegrees);
        path.arcTo(circle, sweep.startDegrees, sweep.spanDegrees);
        painter.drawPath(path);
    }
}
