#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizBackgroundStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Effects/ZodizOutlinePatch.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <optional>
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
    // What the outline, its shadow and its border may cover.
    QRect paintedExtent() const;
    // Whether anything beyond the outline can be seen. A window cut to the
    // outline, as one is without a compositing manager, shows none of the
    // shadow: it is then neither painted nor repainted, and a change of
    // size repaints only the outline's own room. Shown unless told.
    void setShadowShown(bool shown);
    bool isShadowShown() const { return shadowShown_; }
    // The outline is on its way to a new size or room: the shadow is laid
    // out from a blur already made for this look rather than blurred anew
    // for each frame, and exactly again once it comes to rest.
    void setInMotion(bool inMotion);
    // How many shadows were blurred since the view was made.
    int shadowBlurCount() const { return shadowBlurs_; }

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
    // One prototype of the shadow or the border (ZodizOutlinePatch).
    template <class Look> struct Prototype final {
        Look look;
        double cornerRadius = 0;
        ZodizOutlinePatch::Span horizontal;
        ZodizOutlinePatch::Span vertical;
        QImage image;
        bool sameShape(const Prototype& other) const {
            return look == other.look && cornerRadius == other.cornerRadius &&
                   horizontal == other.horizontal && vertical == other.vertical;
        }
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
    const QImage& shadowPrototype(const ZodizBackgroundStyle& style,
                                  const ZodizOutlinePatch::Span& horizontal,
                                  const ZodizOutlinePatch::Span& vertical);
    const QImage& borderPrototype(const ZodizBackgroundStyle& style,
                                  const ZodizOutlinePatch::Span& horizontal,
                                  const ZodizOutlinePatch::Span& vertical);
    void paintBorder(QPainter& painter, const QRect& area);
    // Repaints what the background covered and what it covers now.
    void repaintExtent();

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

    // The prototypes in use, the last used first: the closed and the open
    // notch's, and what a change of look is passing through.
    std::vector<Prototype<ZodizBackgroundStyle::Shadow>> shadowPrototypes_;
    // The border is stroked afresh at rest; in motion it comes from this.
    std::optional<Prototype<ZodizBackgroundStyle::Border>> borderPrototype_;
    // The shadow as the notch at rest shows it, clipped to around the body:
    // a repaint of any part of it (a frame of the waveform above) only
    // copies it. `QRect` holds the outline, `QSize` the widget.
    struct ShadowLayer final {
        ZodizBackgroundStyle::Shadow shadow;
        double cornerRadius = 0;
        QSize size;
        QRect outline;
        QImage image;
    };
    std::optional<ShadowLayer> shadowLayer_;
    int shadowBlurs_ = 0;
    bool inMotion_ = false;
    bool shadowShown_ = true;
    // What the background and its border reach as last asked to be painted.
    QRect extent_;
    QPointer<LightEffectHostView> effect_;
    std::vector<Fade> fades_;
    BorderOverlay* border_ = nullptr;

    FrameClock frameClock_;
    platform::Subscription frames_;
    platform::Subscription environment_;
};
