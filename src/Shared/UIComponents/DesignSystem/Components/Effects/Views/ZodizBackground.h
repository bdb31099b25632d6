#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizBackgroundStyle.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class LightEffectHostView;

// What sits behind the notch's content in every state: the body, a soft
// tint glow, the light effect while open, the border and the shadow (a
// coloured neon glow when the neon border is on). The theme comes from the
// view environment; everything else from the overlay through setInputs().
//
// A change of tint animates along the slow curve and a change of dimming
// along the focus fade; the light effect fades in and out. The effect view
// exists only while the notch is open, undimmed and an effect is given, so a
// closed or dimmed notch draws nothing animated. Main thread only.
class ZodizBackground final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizBackground(QWidget* parent = nullptr);
    ~ZodizBackground() override;

    void setInputs(bool isExpanded, const std::optional<TavrinRGB>& tintColor, const TavrinRGB& neonColor,
                   bool isDimmed, const std::optional<ZodizLightEffect>& lightEffect);

    // Room kept free around the outline for the shadow to spread into; the
    // outline fills the rest of the widget.
    void setShadowMargins(const QMargins& margins);
    QRectF outlineRect() const;

    // The style the inputs ask for, and the one on screen mid-animation.
    const ZodizBackgroundStyle& targetStyle() const { return target_; }
    ZodizBackgroundStyle presentedStyle() const;
    bool isAnimating() const { return frames_.isActive(); }

    // The effect being shown (fading in or fully there), if any.
    LightEffectHostView* effectView() const { return effect_.data(); }

    // The notch outline: square top corners, both bottom corners rounded.
    static QPainterPath outlinePath(const QRectF& rect, double radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BorderOverlay;
    struct ShadowKey final {
        QSize size;
        ZodizBackgroundStyle::Shadow shadow;
        double cornerRadius = 0;
        QMargins margins;
        bool operator==(const ShadowKey&) const = default;
    };
    struct Fade final {
        QPointer<LightEffectHostView> view;
        double from = 0;
        double to = 1;
        double start = 0;
        TavrinAnimationCurve curve;
    };

    void restyle(const std::optional<TavrinAnimationCurve>& animation,
                 const TavrinAnimationCurve& effectFade);
    void syncEffect(const TavrinAnimationCurve& fade);
    void onFrame(double now);
    void startFrames();
    void placeChildren();
    void paintShadow(QPainter& painter, const ZodizBackgroundStyle& style, const QPainterPath& outline);
    void paintBorder(QPainter& painter);

    bool isExpanded_ = false;
    std::optional<TavrinRGB> tintColor_;
    TavrinRGB neonColor_{0, 0, 0, 1};
    bool isDimmed_ = false;
    std::optional<ZodizLightEffect> lightEffect_;
    QMargins shadowMargins_;

    ZodizBackgroundStyle from_;
    ZodizBackgroundStyle target_;
    double transitionStart_ = 0;
    std::optional<TavrinAnimationCurve> transition_;

    std::optional<std::pair<ShadowKey, QImage>> shadowCache_;
    QPointer<LightEffectHostView> effect_;
    std::vector<Fade> fades_;
    BorderOverlay* border_ = nullptr;

    FrameClock frameClock_;
    platform::Subscription frames_;
    platform::Subscription environment_;
};
