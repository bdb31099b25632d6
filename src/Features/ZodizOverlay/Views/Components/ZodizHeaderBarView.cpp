/*
 * Builds the header row and keeps it in step with the view model and the battery service. A click
 * on a tab or the pin only changes the view model; the new look comes back through the
 * subscriptions made in the constructor, which call restyle(), refresh() or refreshPin(). The
 * rules compute what each part shows, and the nested widgets measure and paint from the rules they
 * last stored. Theme and text scale arrive separately, through each nested widget's own
 * environment subscription.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizHeaderBarView.h"

#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/BatteryServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizHeaderBarRules.h"
#include "Features/ZodizOverlay/ViewModels/ZodizOverlayViewModel.h"
#include "Features/ZodizOverlay/Views/Components/ZodizAwakeButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizLockButton.h"
#include "Features/ZodizOverlay/Views/Components/ZodizSettingsButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"
#include "Shared/UIComponents/Views/ViewTiming.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using Rules = ZodizHeaderBarRules;

namespace {

constexpr TavrinTextStyle kTabSymbolStyle =
    TavrinTextStyle::system(Rules::tabSymbolSize, TavrinFontWeight::semibold);
constexpr TavrinTextStyle kBatterySymbolStyle =
    TavrinTextStyle::system(Rules::batterySymbolSize, TavrinFontWeight::semibold);
constexpr double kDividerHeight = 14;
// The raised highlight's shadow, seen only on the light look.
constexpr double kHighlightShadowOpacity = 0.15;
constexpr double kHighlightShadowOffset = 0.5;

// The corner radius is half the height, so the ends are half circles for any rect at least as wide
// as it is tall.
QPainterPath capsule(const QRectF& rect) {
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Rounds widths up, so a text measured at 61.2 gets 62 whole units and its last glyph is not cut.
int ceilInt(double value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace

// One tab: its symbol and, when shown, its title. The strip behind draws the highlight.
class ZodizHeaderBarView::TabButton final : public ControlButton {
    Q_OBJECT

public:
    TabButton(ZodizPage page, QWidget* parent) : ControlButton(parent), page_(page) {
        // Focus comes from the keyboard only; a mouse click on a tab does not take it.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        const QString title = QString::fromStdString(localizedTitle(page));
        setToolTip(plainToolTip(title));
        setAccessibleName(title);
        setCheckable(true);
    }

    ZodizPage page() const { return page_; }
    // The rules are stored first because hintedSize() reads the padding, the title flag and the
    // title weight from them. The size is fixed here, so the strip can use width() straight after
    // this call.
    void setTab(const Rules::Tab& tab) {
        tab_ = tab;
        setChecked(tab.isSelected);
        setFixedSize(hintedSize());
        update();
    }
    const Rules::Tab& tabRules() const { return tab_; }

    // The symbol's frame grows with a text scale above 1 but never shrinks below its base size.
    // With a padding of 10, a frame of 16 and a scale of 1.5, a tab without a title is 20 + 24 =
    // 44 wide.
    QSize hintedSize() const {
        const double scale = ViewEnvironment::textScale(this);
        double width = 2 * tab_.horizontalPadding + Rules::tabSymbolFrame * std::max(1.0, scale);
        if (tab_.showsTitle) {
            width += Rules::tabSpacing + QFontMetricsF(titleFont()).horizontalAdvance(title());
        }
        return {ceilInt(width), static_cast<int>(Rules::tabHeight)};
    }
    QSize sizeHint() const override { return hintedSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = ViewEnvironment::textScale(this);
        // This must stay the same formula as in hintedSize(): the title starts after this frame,
        // and a different width here would leave it too much or too little room.
        const double frame = Rules::tabSymbolFrame * std::max(1.0, scale);
        const double symbolSide = kTabSymbolStyle.scaledSize(scale);
        const QRectF symbolFrame(tab_.horizontalPadding, (height() - frame) / 2, frame, frame);
        // The symbol has its own scaled size and is centred in the frame, so its size does not
        // affect where the title begins.
        const QRectF symbol(symbolFrame.center().x() - symbolSide / 2,
                            symbolFrame.center().y() - symbolSide / 2, symbolSide, symbolSide);
        SymbolImage::paint(painter, symbol, iconName(page_), toQColor(tab_.symbolColor));
        if (tab_.showsTitle) {
            painter.setFont(titleFont());
            painter.setPen(toQColor(tab_.titleColor));
            const double x = symbolFrame.right() + Rules::tabSpacing;
            painter.drawText(QRectF(x, 0, width() - x, height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
        }
    }
    // The whole capsule takes the click.
    bool hitButton(const QPoint& pos) const override { return capsule(QRectF(rect())).contains(pos); }

private:
    QString title() const { return QString::fromStdString(localizedTitle(page_)); }
    // Both measuring and painting take the font from here. The strong style can have a different
    // advance, so a change of selection can change the tab's width.
    QFont titleFont() const {
        return tavrinFont(this,
                          tab_.titleIsStrong ? TavrinTextStyle::calloutStrong : TavrinTextStyle::callout);
    }

    ZodizPage page_;
    Rules::Tab tab_;
};

// The capsule with its tabs and the one highlight that moves between them.
class ZodizHeaderBarView::TabStrip final : public QWidget {
    Q_OBJECT

public:
    TabStrip(ZodizOverlayViewModel& viewModel, QWidget* parent)
        : QWidget(parent), viewModel_(viewModel), clock_(this), x_(clock_), width_(clock_) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The animators tick the clock only while the highlight moves, and each tick repaints.
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { restyle(false); });
    }

    // Rebuilds all tabs, even for pages that stay, so a TabButton pointer obtained earlier is no
    // longer valid after this call.
    void setPages(const std::vector<ZodizPage>& pages) {
        for (auto* tab : tabs_) {
            delete tab;
        }
        tabs_.clear();
        for (const auto page : pages) {
            auto* tab = new TabButton(page, this);
            connect(tab, &QAbstractButton::clicked, this, [this, page] { select(page); });
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            tab->show();
            tabs_.push_back(tab);
        }
        // restyle() matches rules to tabs by index, so pages_ and tabs_ must hold the same pages
        // in the same order before it runs.
        pages_ = pages;
        restyle(false);
    }

    // A new active page, moved to along `curve` (none: at once).
    void restyle(bool animated) {
        // Every tab is restyled on each call, because a selection change affects both the tab that
        // loses it and the one that gains it.
        const auto rules = Rules::tabs(pages_, viewModel_.activePage().get(), ViewEnvironment::theme(this),
                                       ViewEnvironment::accentRole(this));
        // Tabs are placed edge to edge between the two paddings. With a padding of 3 and tabs 40
        // and 90 wide, they start at 3 and 43, and the strip is 136 wide.
        double x = Rules::stripPadding;
        for (std::size_t i = 0; i < tabs_.size(); ++i) {
            tabs_[i]->setTab(rules[i]);
            tabs_[i]->move(static_cast<int>(std::lround(x)), static_cast<int>(Rules::stripPadding));
            x += tabs_[i]->width();
        }
        setFixedSize(ceilInt(x + Rules::stripPadding), static_cast<int>(Rules::barHeight));
        const TabButton* selected = nullptr;
        for (const auto* tab : tabs_) {
            if (tab->tabRules().isSelected) {
                selected = tab;
            }
        }
        // With no selected tab the highlight is switched off. The next selection then finds
        // hasHighlight_ false and appears in place, not sliding in from a position left over from
        // before.
        if (selected == nullptr) {
            hasHighlight_ = false;
        } else {
            // The geometry is read only now, after the loop above has sized and moved the tabs;
            // earlier it would give the old layout.
            const QRectF target = QRectF(selected->geometry());
            const auto curve = animated ? viewModel_.transitionMotion().get() : std::nullopt;
            if (!hasHighlight_ || !curve) {
                x_.jumpTo(target.x());
                width_.jumpTo(target.width());
            } else {
                // Position and width run on the same curve, so both edges travel together. From a
                // tab at 3 and 40 wide to one at 43 and 90 wide, half the progress gives 23 and
                // 65.
                x_.animateTo(target.x(), *curve);
                width_.animateTo(target.width(), *curve);
            }
            hasHighlight_ = true;
        }
        update();
    }

    std::optional<QRectF> highlight() const {
        if (!hasHighlight_) {
            return std::nullopt;
        }
        // Reads the animators' current values, so during a slide this is the rect between two
        // tabs, not that of the selected tab.
        return QRectF(x_.value(), Rules::stripPadding, width_.value(), Rules::tabHeight);
    }
    bool isMoving() const { return x_.isAnimating() || width_.isAnimating(); }
    TabButton* tab(ZodizPage page) const {
        for (auto* tab : tabs_) {
            if (tab->page() == page) {
                return tab;
            }
        }
        return nullptr;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TavrinTheme theme = ViewEnvironment::theme(this);
        const QRectF bounds = QRectF(rect());
        // The order matters: control fill, shadow, highlight, then the outline over them. The tabs
        // are child widgets, so their symbols and titles are painted after this and stay on top of
        // the highlight.
        painter.fillPath(capsule(bounds), toQColor(theme.neutrals.control));
        if (const auto rect = highlight()) {
            if (theme.isLight()) {
                // The shadow is the highlight's own shape moved down by half a unit, so only a
                // thin edge shows below it. Its alpha is 255 * 0.15, cut to 38.
                painter.fillPath(capsule(rect->translated(0, kHighlightShadowOffset)),
                                 QColor(0, 0, 0, static_cast<int>(255 * kHighlightShadowOpacity)));
            }
            painter.fillPath(capsule(*rect), toQColor(theme.neutrals.controlOn));
        }
        // A line 1 wide inside the edge.
        QPen pen(toQColor(Rules::lineColor(theme)), 1);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path; without the inset of 0.5, half of the line would fall
        // outside the widget and be clipped.
        painter.drawPath(capsule(bounds.adjusted(0.5, 0.5, -0.5, -0.5)));
    }

private:
    void select(ZodizPage page) {
        // Also the page already selected: the view model decides what that means.
        viewModel_.selectPage(page);
    }

    ZodizOverlayViewModel& viewModel_;
    std::vector<ZodizPage> pages_;
    std::vector<TabButton*> tabs_;
    // Declared before the two animators, which are constructed with it and must not outlive it.
    FrameClock clock_;
    ControlAnimator x_;
    ControlAnimator width_;
    bool hasHighlight_ = false;
    // Declared last, so it is destroyed first, while the members that restyle() uses still exist.
    platform::Subscription environment_;
};

// The battery symbol and, on a wide enough notch, its percentage.
class ZodizHeaderBarView::BatteryIndicator final : public QWidget {
    Q_OBJECT

public:
    BatteryIndicator(BatteryServiceProtocol& battery, ZodizOverlayViewModel& viewModel, QWidget* parent)
        : QWidget(parent), battery_(battery), viewModel_(viewModel) {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); });
    }

    // Recomputes the rules from the battery's state, the open notch's width and the theme, so any
    // of the three changing must lead here.
    void refresh() {
        rules_ = Rules::battery(battery_.batteryInfo().get(), viewModel_.expandedSize().get().width,
                                ViewEnvironment::theme(this));
        // Without rules the widget is hidden, and a hidden widget takes no room in the row's
        // layout.
        setVisible(rules_.has_value());
        if (rules_) {
            setToolTip(plainToolTip(QString::fromStdString(rules_->toolTip)));
            setAccessibleName(QString::fromStdString(rules_->accessibilityLabel));
        }
        // The percentage may have appeared, gone or changed its width. The size policy is fixed to
        // sizeHint(), so the layout has to be told to ask for it again.
        updateGeometry();
        update();
    }
    const std::optional<Rules::Battery>& rules() const { return rules_; }
    // Empty both without a battery and when the rules leave the percentage out. sizeHint() and
    // paintEvent() test this same text, so the space reserved and the text drawn agree.
    QString percentText() const {
        return rules_ && rules_->showsPercent
                   ? QString::fromStdString(locPercent(rules_->fraction, LocalizationManager::appLocale()))
                   : QString();
    }

    QSize sizeHint() const override {
        double width = symbolSize().width();
        if (!percentText().isEmpty()) {
            width +=
                Rules::batterySpacing +
                QFontMetricsF(tavrinFont(this, TavrinTextStyle::metric)).horizontalAdvance(percentText());
        }
        return {ceilInt(width), static_cast<int>(Rules::barHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!rules_) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QColor color = toQColor(rules_->color);
        const QSizeF symbol = symbolSize();
        SymbolImage::paint(painter,
                           QRectF(0, (height() - symbol.height()) / 2, symbol.width(), symbol.height()),
                           rules_->symbol, color);
        if (!percentText().isEmpty()) {
            painter.setFont(tavrinFont(this, TavrinTextStyle::metric));
            painter.setPen(color);
            const double x = symbol.width() + Rules::batterySpacing;
            painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                             percentText());
        }
    }

private:
    QSizeF symbolSize() const {
        const double side = kBatterySymbolStyle.scaledSize(ViewEnvironment::textScale(this));
        return {side, side};
    }

    BatteryServiceProtocol& battery_;
    ZodizOverlayViewModel& viewModel_;
    std::optional<Rules::Battery> rules_;
    platform::Subscription environment_;
};

// Fixed in size and without content of its own, it subscribes to the environment just to repaint
// when the line's colour may have changed.
class ZodizHeaderBarView::Divider final : public QWidget {
    Q_OBJECT

public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedSize(1, static_cast<int>(kDividerHeight));
        setAttribute(Qt::WA_TranslucentBackground);
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(Rules::lineColor(ViewEnvironment::theme(this))));
    }

private:
    platform::Subscription environment_;
};

ZodizHeaderBarView::ZodizHeaderBarView(ZodizOverlayViewModel& viewModel,
                                       BatteryServiceProtocol& batteryService,
                                       const ZodizQuickActionServices& quickActions,
                                       std::vector<ZodizPage> activePages, QWidget* parent)
    : QWidget(parent), viewModel_(viewModel) {
    setObjectName(QStringLiteral("zodizHeaderBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(static_cast<int>(Rules::barHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    strip_ = new TabStrip(viewModel_, this);
    battery_ = new BatteryIndicator(batteryService, viewModel_, this);
    awake_ = new ZodizAwakeButton(quickActions, this);
    lock_ = new ZodizLockButton(quickActions, this);
    divider_ = new Divider(this);
    // The label starts empty because refreshPin() supplies it together with the symbol. The click
    // only flips the view model's value; the button's face follows through the isPinned()
    // subscription.
    pin_ = new TavrinIconButton(
        QStringLiteral("pin.slash"), QString(),
        [this] { viewModel_.isPinned().set(!viewModel_.isPinned().get()); }, this);
    settings_ = new ZodizSettingsButton(quickActions.openSettings, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Rules::spacing));
    row->addWidget(strip_, 0, Qt::AlignVCenter);
    // This spacer takes up the spare width, which keeps the strip at the leading edge and the
    // other controls at the trailing one.
    row->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* trailing = new QHBoxLayout();
    trailing->setSpacing(static_cast<int>(Rules::spacing));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{battery_, awake_, lock_, divider_, pin_, settings_}) {
        trailing->addWidget(widget, 0, Qt::AlignVCenter);
    }
    row->addLayout(trailing);

    // The strip gets its tabs before the subscriptions below are made, so their callbacks work on
    // a complete row.
    setActivePages(std::move(activePages));
    subscriptions_.add(viewModel_.activePage().subscribe([this](ZodizPage) { strip_->restyle(true); }));
    subscriptions_.add(viewModel_.isPinned().subscribeChanges([this](bool) { refreshPin(true); }));
    subscriptions_.add(
        batteryService.batteryInfo().subscribe([this](const BatteryInfo&) { battery_->refresh(); }));
    // The width of the open notch is one of the inputs that decide whether the percentage is
    // shown, so a resize refreshes the battery even when its charge is unchanged.
    subscriptions_.add(
        viewModel_.expandedSize().subscribe([this](const platform::Size&) { battery_->refresh(); }));
    // Gives the pin its first symbol and label, without an animation curve.
    refreshPin(false);
}

ZodizHeaderBarView::~ZodizHeaderBarView() = default;

void ZodizHeaderBarView::setActivePages(std::vector<ZodizPage> activePages) {
    // The flag tells a first call from a repeated one: an empty first list equals the default
    // activePages_ and would otherwise be skipped, leaving the strip without its layout. Skipping
    // a repeated list avoids rebuilding the tabs and cutting short a slide in progress.
    if (hasPages_ && activePages == activePages_) {
        return;
    }
    hasPages_ = true;
    activePages_ = std::move(activePages);
    strip_->setPages(activePages_);
}

// Symbol, label and active state come from one face computed from the current value, so they
// change together. The curve takes the reduced-motion setting into account and is left out when
// the change should not animate.
void ZodizHeaderBarView::refreshPin(bool animated) {
    const auto face = Rules::pin(viewModel_.isPinned().get());
    pin_->setSystemImage(QString::fromStdString(face.symbol));
    pin_->setLabel(QString::fromStdString(face.label));
    std::optional<TavrinAnimationCurve> curve;
    if (animated) {
        curve = TavrinMotion::standard(ViewTiming::reducesMotion());
    }
    pin_->setActive(face.isActive, curve);
}

QWidget* ZodizHeaderBarView::tabStrip() const {
    return strip_;
}

// The pointer is good only until the page list next changes, since the strip then deletes its
// tabs.
QWidget* ZodizHeaderBarView::tab(ZodizPage page) const {
    return strip_->tab(page);
}

std::optional<QRectF> ZodizHeaderBarView::highlightRect() const {
    return strip_->highlight();
}

bool ZodizHeaderBarView::isHighlightMoving() const {
    return strip_->isMoving();
}

QWidget* ZodizHeaderBarView::battery() const {
    return battery_;
}

#include "ZodizHeaderBarView.moc"
