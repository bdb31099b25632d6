#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"

#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightAuroraView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightPulseView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LiquidMaterial.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

QColor qColor(const TavrinRGB& c) {
    return LightEffectHostView::toQColor(c);
}

LightEffectHostView* makeEffectView(ZodizLightEffect::Style style, bool isActive, QWidget* parent) {
    switch (style) {
    case ZodizLightEffect::Style::particles:
        return new ArtworkParticlesView(isActive, parent);
    case ZodizLightEffect::Style::waves:
        return new LightWavesView(isActive, parent);
    case ZodizLightEffect::Style::aurora:
        return new LightAuroraView(isActive, parent);
    case ZodizLightEffect::Style::pulse:
        return new LightPulseView(isActive, parent);
    }
    return new ArtworkParticlesView(isActive, parent);
}

bool isStyle(const LightEffectHostView* view, ZodizLightEffect::Style style) {
    switch (style) {
    case ZodizLightEffect::Style::particles:
        return dynamic_cast<const ArtworkParticlesView*>(view) != nullptr;
    case ZodizLightEffect::Style::waves:
        return dynamic_cast<const LightWavesView*>(view) != nullptr;
    case ZodizLightEffect::Style::aurora:
        return dynamic_cast<const LightAuroraView*>(view) != nullptr;
    case ZodizLightEffect::Style::pulse:
        return dynamic_cast<const LightPulseView*>(view) != nullptr;
    }
    return false;
}

// Three passes of a box blur on the alpha of a premultiplied single-colour
// image come close to the Gaussian of a shadow.
void blurAlpha(QImage& image, int radius) {
    if (radius <= 0) {
        return;
    }
    const int w = image.width();
    const int h = image.height();
    std::vector<int> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<std::size_t>(y * w + x)] = qAlpha(line[x]);
        }
    }
    ZodizOutlinePatch::blurAlpha(alpha, w, h, radius);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            line[x] = qRgba(0, 0, 0, alpha[static_cast<std::size_t>(y * w + x)]);
        }
    }
}

} // namespace

// The border lies over the light effect, so it is drawn by a child above it.
class ZodizBackground::BorderOverlay final : public QWidget {
    Q_OBJECT

public:
    explicit BorderOverlay(ZodizBackground* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        owner_->paintBorder(painter, event->rect());
    }

private:
    ZodizBackground* owner_;
};

ZodizBackground::ZodizBackground(QWidget* parent) : QWidget(parent), frameClock_(this) {
    setAttribute(Qt::WA_NoSystemBackground);
    border_ = new BorderOverlay(this);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            restyle(std::nullopt, TavrinMotion::standard());
        }
    });
    restyle(std::nullopt, TavrinMotion::standard());
}

ZodizBackground::~ZodizBackground() {
    frames_.cancel();
    environment_.cancel();
}

void ZodizBackground::setInputs(bool isExpanded, const std::optional<TavrinRGB>& tintColor,
                                const TavrinRGB& neonColor, bool isDimmed,
                                const std::optional<ZodizLightEffect>& lightEffect) {
    const bool tintChanged = tintColor != tintColor_;
    const bool dimChanged = isDimmed != isDimmed_;
    isExpanded_ = isExpanded;
    tintColor_ = tintColor;
    neonColor_ = neonColor;
    isDimmed_ = isDimmed;
    lightEffect_ = lightEffect;
    // Dimming is the slower of the two, and wins when both change at once.
    std::optional<TavrinAnimationCurve> animation;
    if (dimChanged) {
        animation = TavrinMotion::focusFade();
    } else if (tintChanged) {
        animation = TavrinMotion::slow();
    }
    restyle(animation, animation.value_or(TavrinMotion::standard()));
}

void ZodizBackground::restyle(const std::optional<TavrinAnimationCurve>& animation,
                              const TavrinAnimationCurve& effectFade) {
    const auto theme = ViewEnvironment::theme(this);
    const auto next =
        ZodizBackgroundStyle::resolve(theme, isExpanded_, tintColor_, neonColor_, isDimmed_, lightEffect_);
    const double now = frameClock_.now();
    if (animation && next != target_) {
        from_ = presentedStyle();
        transitionStart_ = now;
        transition_ = animation;
        target_ = next;
        startFrames();
    } else if (!transition_) {
        from_ = next;
        target_ = next;
    } else {
        target_ = next;
    }
    syncEffect(effectFade);
    placeChildren();
    repaintExtent();
}

ZodizBackgroundStyle ZodizBackground::presentedStyle() const {
    if (!transition_) {
        return target_;
    }
    const double progress = transition_->progress(frameClock_.now() - transitionStart_);
    return ZodizBackgroundStyle::interpolated(from_, target_, progress);
}

void ZodizBackground::syncEffect(const TavrinAnimationCurve& fade) {
    const double now = frameClock_.now();
    const auto& wanted = target_.effect;
    const auto fadeOut = [&](LightEffectHostView* view) {
        if (view == nullptr) {
            return;
        }
        std::erase_if(fades_, [view](const Fade& f) { return f.view == view; });
        fades_.push_back({view, view->presentationOpacity(), 0, now, fade});
    };
    if (!wanted) {
        fadeOut(effect_.data());
        effect_ = nullptr;
    } else {
        if (effect_ && !isStyle(effect_.data(), wanted->style)) {
            fadeOut(effect_.data());
            effect_ = nullptr;
        }
        if (!effect_) {
            effect_ = makeEffectView(wanted->style, wanted->isActive, this);
            effect_->setPresentationOpacity(0);
            fades_.push_back({effect_, 0, 1, now, fade});
            effect_->show();
        }
        effect_->setInputs(wanted->colors, wanted->opacity, wanted->isActive);
        effect_->setClipRadius(wanted->cornerRadius);
    }
    if (!fades_.empty()) {
        startFrames();
    }
    border_->raise();
}

void ZodizBackground::startFrames() {
    if (!frames_.isActive()) {
        frames_ = frameClock_.subscribe([this](double now) { onFrame(now); });
    }
}

void ZodizBackground::onFrame(double now) {
    for (auto& fade : fades_) {
        if (fade.view.isNull()) {
            continue;
        }
        const double p = std::clamp(fade.curve.progress(now - fade.start), 0.0, 1.0);
        fade.view->setPresentationOpacity(fade.from + (fade.to - fade.from) * p);
        if (fade.curve.isFinished(now - fade.start)) {
            fade.view->setPresentationOpacity(fade.to);
            if (fade.to <= 0) {
                // Gone for good: an effect that has faded out stops costing anything.
                delete fade.view.data();
            }
            fade.view = nullptr;
        }
    }
    std::erase_if(fades_, [](const Fade& f) { return f.view.isNull(); });
    if (transition_ && transition_->isFinished(now - transitionStart_)) {
        transition_.reset();
        from_ = target_;
    }
    repaintExtent();
    if (fades_.empty() && !transition_) {
        frames_.cancel();
    }
}

void ZodizBackground::setShadowMargins(const QMargins& margins) {
    shadowMargins_ = margins;
    placeChildren();
    // A window held at its larger size while the notch changes has room
    // that neither the old outline's shadow nor the new one's reaches.
    repaintExtent();
}

void ZodizBackground::setShadowShown(bool shown) {
    if (shown == shadowShown_) {
        return;
    }
    shadowShown_ = shown;
    shadowLayer_.reset();
    repaintExtent();
}

void ZodizBackground::repaintExtent() {
    const QRect now = paintedExtent();
    // Nothing of the background or its border lies beyond the two, and the
    // border, a child, is repainted with whatever of it they hold.
    update(QRegion(extent_) + now);
    extent_ = now;
}

QRect ZodizBackground::paintedExtent() const {
    const auto style = presentedStyle();
    // The border straddles the outline, and its antialiasing a pixel more.
    const int border = static_cast<int>(std::ceil(style.border.width)) + 2;
    const int reach =
        shadowShown_
            ? ZodizOutlinePatch::blurReach(static_cast<int>(std::lround(style.shadow.radius / 2))) +
                  static_cast<int>(std::ceil(std::abs(style.shadow.offsetY) + style.border.width)) + 2
            : border;
    return outlineRect().toAlignedRect().adjusted(-reach, -reach, reach, reach) & rect();
}

QRectF ZodizBackground::outlineRect() const {
    return QRectF(rect().marginsRemoved(shadowMargins_));
}

void ZodizBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
    // A new size repaints the whole widget by itself.
    extent_ = paintedExtent();
}

void ZodizBackground::placeChildren() {
    const QRect outline = outlineRect().toAlignedRect();
    if (!effect_.isNull()) {
        effect_->setGeometry(outline);
    }
    for (const auto& fade : fades_) {
        if (!fade.view.isNull()) {
            fade.view->setGeometry(outline);
        }
    }
    border_->setGeometry(rect());
    border_->raise();
}

QPainterPath ZodizBackground::outlinePath(const QRectF& rect, double radius) {
    const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height()}));
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - r);
    // A smoother corner than a circular arc: the curve eases into both edges.
    const double k = 0.64 * r;
    path.cubicTo(rect.right(), rect.bottom() - r + k, rect.right() - r + k, rect.bottom(), rect.right() - r,
                 rect.bottom());
    path.lineTo(rect.left() + r, rect.bottom());
    path.cubicTo(rect.left() + r - k, rect.bottom(), rect.left(), rect.bottom() - r + k, rect.left(),
                 rect.bottom() - r);
    path.closeSubpath();
    return path;
}

void ZodizBackground::setInMotion(bool inMotion) {
    if (inMotion != inMotion_) {
        inMotion_ = inMotion;
        if (!inMotion) {
            // At rest the shadow and the border are exact again.
            repaintExtent();
        }
    }
}

namespace {

namespace Patch = ZodizOutlinePatch;

// The rectangle of an image in the spans of its two axes.
QRectF spanRect(const Patch::Span& horizontal, const Patch::Span& vertical) {
    return {static_cast<double>(horizontal.lead), static_cast<double>(vertical.lead),
            static_cast<double>(horizontal.length), static_cast<double>(vertical.length)};
}

// What the body covers of the shadow: its outline's box but for the two
// rounded corners at the bottom, whose outside the shadow shows through.
struct Hidden final {
    QRect box;
    QRect leftCorner;
    QRect rightCorner;
    bool covers(const QRect& target) const {
        return box.contains(target) && !target.intersects(leftCorner) && !target.intersects(rightCorner);
    }
    QRegion region() const { return QRegion(box) - QRegion(leftCorner) - QRegion(rightCorner); }
};

// Every piece of the prototype where the runs put it, but for those wholly
// in `hidden`; none overlaps another.
void drawPatch(QPainter& painter, const QImage& prototype, const Patch::Axis& across, const Patch::Axis& down,
               const Hidden* hidden = nullptr) {
    for (const auto& row : down.runs) {
        for (const auto& column : across.runs) {
            const QRect target(column.target, row.target, column.length, row.length);
            if (hidden != nullptr && hidden->covers(target)) {
                continue;
            }
            const QRect source(column.source, row.source, column.sourceLength, row.sourceLength);
            if (source.size() == QSize(1, 1) && qAlpha(prototype.pixel(source.topLeft())) == 0) {
                // The middle of a border: nothing to stretch over the body.
                continue;
            }
            // A side stretched along a tall notch, on every frame of its motion.
            ControlPainting::drawPicture(painter, QRectF(target), prototype, QRectF(source));
        }
    }
}

Patch::Span horizontalSpan(const QRect& box, const QRect& whole) {
    return {box.left() - whole.left(), box.width(), whole.right() - box.right()};
}

Patch::Span verticalSpan(const QRect& box, const QRect& whole) {
    return {box.top() - whole.top(), box.height(), whole.bottom() - box.bottom()};
}

// The pen of the border for an outline filling `box`.
QPen borderPen(const ZodizBackgroundStyle& style, const QRectF& box) {
    QPen pen;
    pen.setWidthF(style.border.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (style.border.colors.size() >= 3) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, qColor(style.border.colors[0]));
        gradient.setColorAt(0.5, qColor(style.border.colors[1]));
        gradient.setColorAt(1, qColor(style.border.colors[2]));
        pen.setBrush(gradient);
    } else if (!style.border.colors.empty()) {
        pen.setColor(qColor(style.border.colors.front()));
    }
    return pen;
}

template <class Prototypes>
auto findPrototype(Prototypes& prototypes, const typename Prototypes::value_type& wanted) {
    return std::find_if(prototypes.begin(), prototypes.end(),
                        [&](const auto& p) { return p.sameShape(wanted); });
}

} // namespace

const QImage& ZodizBackground::shadowPrototype(const ZodizBackgroundStyle& style,
                                               const ZodizOutlinePatch::Span& horizontal,
                                               const ZodizOutlinePatch::Span& vertical) {
    Prototype<ZodizBackgroundStyle::Shadow> wanted{
        style.shadow, style.cornerRadius, horizontal, vertical, {}};
    const auto found = findPrototype(shadowPrototypes_, wanted);
    if (found != shadowPrototypes_.end()) {
        std::rotate(shadowPrototypes_.begin(), found, found + 1);
        return shadowPrototypes_.front().image;
    }
    QImage shadow(horizontal.imageLength(), vertical.imageLength(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath outline = outlinePath(spanRect(horizontal, vertical), style.cornerRadius);
        p.fillPath(outline.translated(0, style.shadow.offsetY), Qt::black);
    }
    blurAlpha(shadow, static_cast<int>(std::lround(style.shadow.radius / 2)));
    {
        // Colour the blurred mask.
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), qColor(style.shadow.color));
    }
    ++shadowBlurs_;
    wanted.image = std::move(shadow);
    // The closed and the open notch's, and what a change of look passes through.
    constexpr std::size_t kKept = 8;
    if (shadowPrototypes_.size() >= kKept) {
        shadowPrototypes_.pop_back();
    }
    shadowPrototypes_.insert(shadowPrototypes_.begin(), std::move(wanted));
    return shadowPrototypes_.front().image;
}

const QImage& ZodizBackground::borderPrototype(const ZodizBackgroundStyle& style,
                                               const ZodizOutlinePatch::Span& horizontal,
                                               const ZodizOutlinePatch::Span& vertical) {
    Prototype<ZodizBackgroundStyle::Border> wanted{
        style.border, style.cornerRadius, horizontal, vertical, {}};
    if (borderPrototype_ && borderPrototype_->sameShape(wanted)) {
        return borderPrototype_->image;
    }
    QImage border(horizontal.imageLength(), vertical.imageLength(), QImage::Format_ARGB32_Premultiplied);
    border.fill(Qt::transparent);
    {
        QPainter p(&border);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = spanRect(horizontal, vertical);
        p.setPen(borderPen(style, box));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outlinePath(box, style.cornerRadius));
    }
    wanted.image = std::move(border);
    borderPrototype_ = std::move(wanted);
    return borderPrototype_->image;
}

void ZodizBackground::paintShadow(QPainter& painter, const ZodizBackgroundStyle& style,
                                  const QPainterPath& outline) {
    if (!shadowShown_ || style.shadow.color.alpha <= 0 || width() <= 0 || height() <= 0) {
        return;
    }
    const QRect box = rect().marginsRemoved(shadowMargins_);
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    const auto atRest = [&](const ShadowLayer& layer) {
        return layer.shadow == style.shadow && layer.cornerRadius == style.cornerRadius &&
               layer.size == size() && layer.outline == box;
    };
    if (!inMotion_ && shadowLayer_ && atRest(*shadowLayer_)) {
        painter.drawImage(0, 0, shadowLayer_->image);
        return;
    }
    // The effect beneath a translucent child repaints this widget on every
    // frame, and a size animation gives it a new size on every frame: the
    // shadow is laid out from a prototype blurred once for its look.
    const int reach = Patch::blurReach(static_cast<int>(std::lround(style.shadow.radius / 2)));
    const auto across = Patch::layout(horizontalSpan(box, rect()),
                                      Patch::horizontalEnds(style.cornerRadius, reach), inMotion_);
    const auto down =
        Patch::layout(verticalSpan(box, rect()),
                      Patch::verticalEnds(style.cornerRadius, style.shadow.offsetY, reach), inMotion_);
    const QImage& prototype = shadowPrototype(style, across.prototype, down.prototype);
    // What lies inside the outline but for its rounded corners is clipped
    // away whole: it is not drawn at all.
    const int corner = static_cast<int>(std::ceil(
        std::clamp(style.cornerRadius, 0.0, std::min(box.width() / 2.0, static_cast<double>(box.height())))));
    const Hidden hidden{box, QRect(box.left(), box.bottom() - corner + 1, corner, corner),
                        QRect(box.right() - corner + 1, box.bottom() - corner + 1, corner, corner)};
    if (inMotion_) {
        // Only around the body (the glass of the liquid look must not show
        // it through), but for its two rounded corners, which the body is
        // painted over: for a frame on the way that will do. An opaque body
        // hides what lies beneath it anyway, without the cost of a clip.
        const bool opaque =
            style.base != ZodizBackgroundStyle::Base::liquidMaterial && style.bodyColor.alpha >= 1;
        painter.save();
        if (!opaque) {
            painter.setClipRegion(QRegion(rect()) - hidden.region());
        }
        drawPatch(painter, prototype, across, down, &hidden);
        painter.restore();
        return;
    }
    // At rest, exactly around the body, once; the window is clear beneath
    // the background, so the layer copied in is what drawing it there gives.
    QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        p.setClipPath(outside.subtracted(outline));
        drawPatch(p, prototype, across, down, &hidden);
    }
    shadowLayer_ = ShadowLayer{style.shadow, style.cornerRadius, size(), box, std::move(layer)};
    painter.drawImage(0, 0, shadowLayer_->image);
}

void ZodizBackground::paintEvent(QPaintEvent* /*event*/) {
    const auto style = presentedStyle();
    const QRectF box = outlineRect();
    const QPainterPath outline = outlinePath(box, style.cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, style, outline);

    const bool glows = style.glow && style.glow->color.alpha > 0;
    if (style.base != ZodizBackgroundStyle::Base::liquidMaterial && !glows) {
        // A plain body is its outline filled: a clip to that outline first
        // (a mask of the whole notch on every frame of a change) adds nothing.
        painter.fillPath(outline, qColor(style.bodyColor));
        return;
    }
    painter.save();
    painter.setClipPath(outline);
    if (style.base == ZodizBackgroundStyle::Base::liquidMaterial) {
        LiquidMaterial::paint(painter, outline);
    } else {
        painter.fillPath(outline, qColor(style.bodyColor));
    }
    if (glows) {
        const QPointF centre(box.left() + style.glow->unitCenter.x * box.width(),
                             box.top() + style.glow->unitCenter.y * box.height());
        QRadialGradient glow(centre, style.glow->radius);
        glow.setColorAt(0, qColor(style.glow->color));
        glow.setColorAt(1, LightEffectHostView::toQColor(style.glow->color, 0));
        painter.fillPath(outline, glow);
    }
    painter.restore();
}

void ZodizBackground::paintBorder(QPainter& painter, const QRect& area) {
    const auto style = presentedStyle();
    const QRectF box = outlineRect();
    if (ControlPainting::missesOutline(QRectF(area), box, style.cornerRadius, style.border.width, true)) {
        // A frame of something moving inside the notch: no line to draw.
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (inMotion_ && !box.isEmpty()) {
        // A new size on every frame: the stroke comes from one made for the look.
        const QRect outline = box.toRect();
        const int spread = static_cast<int>(std::ceil(style.border.width));
        const auto across = Patch::layout(horizontalSpan(outline, rect()),
                                          Patch::horizontalEnds(style.cornerRadius, spread), true);
        const auto down = Patch::layout(verticalSpan(outline, rect()),
                                        Patch::verticalEnds(style.cornerRadius, 0, spread), true);
        drawPatch(painter, borderPrototype(style, across.prototype, down.prototype), across, down);
        return;
    }
    painter.setPen(borderPen(style, box));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outlinePath(box, style.cornerRadius));
}

#include "ZodizBackground.moc"
