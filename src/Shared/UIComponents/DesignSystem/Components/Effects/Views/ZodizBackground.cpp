#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ZodizBackground.h"

#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/ArtworkParticlesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightAuroraView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightPulseView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LightWavesView.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/Views/LiquidMaterial.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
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
    std::vector<int> tmp(alpha.size());
    const auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            const auto index = [&](int i) {
                return static_cast<std::size_t>(horizontal ? o * w + i : i * w + o);
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += alpha[index(std::clamp(i, 0, inner - 1))];
            }
            for (int i = 0; i < inner; ++i) {
                tmp[index(i)] = sum / (2 * radius + 1);
                sum += alpha[index(std::min(i + radius + 1, inner - 1))];
                sum -= alpha[index(std::max(i - radius, 0))];
            }
        }
        alpha.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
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
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        owner_->paintBorder(painter);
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
    update();
    border_->update();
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
    border_->update();
    if (fades_.empty() && !transition_) {
        frames_.cancel();
    }
}

void ZodizBackground::setShadowMargins(const QMargins& margins) {
    shadowMargins_ = margins;
    placeChildren();
    update();
}

QRectF ZodizBackground::outlineRect() const {
    return QRectF(rect().marginsRemoved(shadowMargins_));
}

void ZodizBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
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

void ZodizBackground::paintShadow(QPainter& painter, const ZodizBackgroundStyle& style,
                                  const QPainterPath& outline) {
    if (style.shadow.color.alpha <= 0 || width() <= 0 || height() <= 0) {
        return;
    }
    // The effect beneath a translucent child repaints this widget on every
    // frame; the blur is redone only when the shadow itself changes.
    const ShadowKey key{size(), style.shadow, style.cornerRadius, shadowMargins_};
    if (!shadowCache_ || !(shadowCache_->first == key)) {
        QImage shadow(size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(outline.translated(0, style.shadow.offsetY), Qt::black);
        }
        blurAlpha(shadow, static_cast<int>(std::lround(style.shadow.radius / 2)));
        {
            // Colour the blurred mask.
            QPainter p(&shadow);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(shadow.rect(), qColor(style.shadow.color));
        }
        shadowCache_ = std::make_pair(key, shadow);
    }
    painter.save();
    // Only around the body: the glass of the liquid look must not show it through.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    painter.setClipPath(outside.subtracted(outline));
    painter.drawImage(0, 0, shadowCache_->second);
    painter.restore();
}

void ZodizBackground::paintEvent(QPaintEvent* /*event*/) {
    const auto style = presentedStyle();
    const QRectF box = outlineRect();
    const QPainterPath outline = outlinePath(box, style.cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintShadow(painter, style, outline);

    painter.save();
    painter.setClipPath(outline);
    if (style.base == ZodizBackgroundStyle::Base::liquidMaterial) {
        LiquidMaterial::paint(painter, outline);
    } else {
        painter.fillPath(outline, qColor(style.bodyColor));
    }
    if (style.glow && style.glow->color.alpha > 0) {
        const QPointF centre(box.left() + style.glow->unitCenter.x * box.width(),
                             box.top() + style.glow->unitCenter.y * box.height());
        QRadialGradient glow(centre, style.glow->radius);
        glow.setColorAt(0, qColor(style.glow->color));
        glow.setColorAt(1, LightEffectHostView::toQColor(style.glow->color, 0));
        painter.fillPath(outline, glow);
    }
    painter.restore();
}

void ZodizBackground::paintBorder(QPainter& painter) {
    const auto style = presentedStyle();
    const QRectF box = outlineRect();
    const QPainterPath outline = outlinePath(box, style.cornerRadius);
    painter.setRenderHint(QPainter::Antialiasing);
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
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

#include "ZodizBackground.moc"
