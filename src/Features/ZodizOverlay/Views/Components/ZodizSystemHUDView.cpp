/*
 * Shows the HUD service's current event as a row of symbol, bar and painted percentage. The
 * service's subscription feeds `present`, which stores the event, starts the entrance if none was
 * showing, then restyles and lays out the row. `restyle` derives symbol, level and colours from
 * the event and the theme, and also runs on environment changes. The entrance is a graphics effect
 * whose amount runs from 1 to 0 on a frame clock; once it settles, the effect is removed and the
 * ticks stop.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizSystemHUDView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizBottomHUDBarRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizSystemHUDRules.h"
#include "Features/ZodizOverlay/Views/Components/ZodizContentReveal.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QPainter>
#include <cmath>

using Rules = ZodizSystemHUDRules;

namespace {

constexpr TavrinTextStyle kSymbolStyle =
    TavrinTextStyle::system(Rules::iconSymbolSize, TavrinFontWeight::semibold);
constexpr TavrinTextStyle kPercentStyle{Rules::percentTextSize, TavrinFontWeight::semibold,
                                        TavrinFontDesign::standard, true};

} // namespace

// The round symbol; a button so the volume row's mute is reached like any
// other control.
class ZodizSystemHUDView::Icon final : public ControlButton {
    Q_OBJECT

public:
    explicit Icon(QWidget* parent) : ControlButton(parent) {
        // The symbol takes no keyboard focus; pointer clicks still reach it.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setFixedSize(static_cast<int>(Rules::iconSide), static_cast<int>(Rules::iconSide));
    }

    void setFace(const Rules::Face& face) {
        // Kept as a copy, since painting and the click handler both read it later.
        face_ = face;
        setAccessibleName(QString::fromStdString(loc(face.accessibilityKey)));
        update();
    }
    const Rules::Face& face() const { return face_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(face_.circleColor));
        const QRectF bounds = QRectF(rect());
        painter.drawEllipse(bounds);
        // The symbol follows the environment's text scale while the circle keeps its fixed side;
        // centring on the circle's middle holds it in place whatever the scale.
        const double side = kSymbolStyle.scaledSize(ViewEnvironment::textScale(this));
        const QRectF symbol(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
        SymbolImage::paint(painter, symbol, face_.symbol, toQColor(face_.symbolColor));
    }

private:
    Rules::Face face_;
};

ZodizSystemHUDView::ZodizSystemHUDView(SystemHUDServiceProtocol& hudService, QWidget* parent)
    : QWidget(parent), hudService_(hudService), icon_(new Icon(this)),
      bar_(new TavrinProgressBar(0, Rules::barHeight, false, std::nullopt, this)) {
    setObjectName(QStringLiteral("zodizSystemHUD"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(icon_, &QAbstractButton::clicked, this, [this] {
        // A brightness row has no mute: its symbol only shows.
        if (icon_->face().togglesMute) {
            hudService_.toggleMute();
        }
    });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        restyle();
        updateGeometry();
    });
    // Subscribed last, once the symbol and the bar exist, because `present` touches both.
    events_ = hudService_.activeHUDEvent().subscribe(
        [this](const std::optional<SystemHUDEvent>& event) { present(event); });
}

ZodizSystemHUDView::~ZodizSystemHUDView() = default;

void ZodizSystemHUDView::present(const std::optional<SystemHUDEvent>& event) {
    // Has to be worked out before event_ is overwritten. Only the step from no event to an event
    // starts the entrance: a volume going from 40 % to 45 % finds event_ already set, so the row
    // changes in place without popping again.
    const bool arrives = !event_ && event;
    event_ = event;
    if (arrives) {
        appear();
    }
    icon_->setVisible(event_.has_value());
    bar_->setVisible(event_.has_value());
    restyle();
    updateGeometry();
    // updateGeometry brings no resize event when the size stays the same, so the children are
    // placed here as well.
    placeChildren();
    update();
}

void ZodizSystemHUDView::restyle() {
    if (!event_) {
        return;
    }
    const auto face = Rules::face(*event_, ViewEnvironment::theme(this));
    icon_->setFace(face);
    bar_->setValue(face.level);
    bar_->setOverrideColor(toQColor(face.barColor));
    if (pop_) {
        // A new level while the row pops in.
        pop_->redrawSource();
    }
    update();
}

void ZodizSystemHUDView::appear() {
    auto* pop = new ZodizContentReveal(
        ViewTiming::reducesMotion() ? ZodizContentReveal::Style::fade : ZodizContentReveal::Style::pop, this);
    pop->setAmount(1);
    // The widget takes ownership of the effect and deletes the one it had, so an entrance still
    // running is replaced by a fresh one.
    setGraphicsEffect(pop);
    pop_ = pop;
    // Made on the first arrival and reused afterwards, so a view that has shown no event holds no
    // clock.
    if (!clock_) {
        clock_ = std::make_unique<FrameClock>(this);
        appearance_ = std::make_unique<ControlAnimator>(*clock_, 1);
    }
    appearance_->animate(1, 0, Rules::appearance);
    frames_ = clock_->subscribe([this](double) { stepAppearance(); });
}

void ZodizSystemHUDView::stepAppearance() {
    // pop_ turns null when its effect is deleted; a tick that finds it gone just ends the
    // subscription.
    if (!pop_ || !appearance_) {
        frames_.cancel();
        return;
    }
    pop_->setAmount(appearance_->value());
    if (!appearance_->isAnimating()) {
        // At rest the row draws itself, with nothing in between.
        frames_.cancel();
        // Qt deletes the effect here, which clears pop_ and so makes `isAppearing` false.
        setGraphicsEffect(nullptr);
    }
}

bool ZodizSystemHUDView::isAppearing() const {
    return pop_ != nullptr;
}

QString ZodizSystemHUDView::percentText() const {
    if (!event_) {
        return {};
    }
    // Takes the level from the same rule as the bottom bar and formats it for the application's
    // locale.
    return QString::fromStdString(
        locPercent(ZodizBottomHUDBarRules::level(*event_), LocalizationManager::appLocale()));
}

QString ZodizSystemHUDView::symbolName() const {
    return event_ ? QString::fromStdString(icon_->face().symbol) : QString();
}

QWidget* ZodizSystemHUDView::iconButton() const {
    return icon_;
}

QRectF ZodizSystemHUDView::iconRect() const {
    return {Rules::horizontalPadding, (height() - Rules::iconSide) / 2, Rules::iconSide, Rules::iconSide};
}

QRectF ZodizSystemHUDView::percentRect() const {
    return {width() - Rules::horizontalPadding - Rules::percentWidth, 0, Rules::percentWidth,
            static_cast<double>(height())};
}

QSize ZodizSystemHUDView::sizeHint() const {
    if (!event_) {
        return {0, 0};
    }
    // Two paddings, the symbol, the percent and two gaps. The bar adds nothing to the hint; it
    // gets its width when the expanding size policy makes the row wider.
    const double width =
        2 * Rules::horizontalPadding + Rules::iconSide + Rules::percentWidth + 2 * Rules::rowSpacing;
    return {static_cast<int>(width), static_cast<int>(Rules::iconSide)};
}

void ZodizSystemHUDView::placeChildren() {
    const QRectF icon = iconRect();
    icon_->move(static_cast<int>(std::lround(icon.x())), static_cast<int>(std::lround(icon.y())));
    // The bar takes whatever the symbol and the percent leave.
    const double barX = icon.right() + Rules::rowSpacing;
    // With the percent starting at 200, a spacing of 10 and barX at 50, the bar gets 140. If the
    // percent started at 55, the result would be -5, which is raised to 0.
    const double barWidth = std::max(0.0, percentRect().left() - Rules::rowSpacing - barX);
    const int barHeight = bar_->height();
    bar_->setGeometry(static_cast<int>(std::lround(barX)), (height() - barHeight) / 2,
                      static_cast<int>(std::lround(barWidth)), barHeight);
}

void ZodizSystemHUDView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void ZodizSystemHUDView::paintEvent(QPaintEvent*) {
    if (!event_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(tavrinFont(this, kPercentStyle));
    painter.setPen(toQColor(ViewEnvironment::theme(this).neutrals.textPrimary));
    painter.drawText(percentRect(), Qt::AlignRight | Qt::AlignVCenter, percentText());
}

#include "ZodizSystemHUDView.moc"
