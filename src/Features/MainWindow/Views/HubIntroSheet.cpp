/*
 * Builds the intro card over its backdrop and moves it from step to step. build() makes the
 * widgets once with empty texts; showStep() then fills them from module_ and step_, so a step
 * change sets those members first and calls it after. The dots and the footer buttons end in go()
 * or finish(), and Return reaches the same paths through eventFilter() or keyPressEvent(). Colours
 * come from the theme through applyTheme(), while the title's fade runs on a frame clock made at
 * the first step change. The card, the badge and the close disc are plain widgets whose faces are
 * painted from the event filter.
 */
#include "Features/MainWindow/Views/HubIntroSheet.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Features/MainWindow/HubIntroText.h"
#include "Features/MainWindow/Views/HubIntroScene.h"
#include "Features/MainWindow/Views/HubIntroStepDot.h"
#include "Features/MainWindow/Views/WindowBackground.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Doubles as the margin around the card in the shadow image, so the widest shadow layer just
// reaches the image's edge.
constexpr double kShadowRadius = 24;
constexpr double kShadowOffset = 10;
constexpr int kCloseSize = 26;
constexpr int kCloseTop = 30;
// Shared by the sample badge (left and bottom) and the close disc (right), so both sit equally far
// from the stage's edges.
constexpr int kOverlayInset = 10;
constexpr double kBadgeRadius = 5;
// A floor for the step's text, so a one-line text doesn't make the card shorter than this allows.
constexpr int kTextMinimumHeight = 40;

QString qloc(std::string_view key) {
    return QString::fromStdString(loc(key));
}

QString moduleName(TavrinModuleID module) {
    return QString::fromStdString(TavrinModuleManifest::manifest(module).localizedName());
}

} // namespace

// Three conditions must hold together: for the focus module, step 2 without the grant gives true,
// while step 1, or step 2 once granted, gives false.
bool HubIntroSheet::offersNotifications(TavrinModuleID module, int step, bool notificationsGranted) {
    return module == TavrinModuleID::focus && step == kLastStep && !notificationsGranted;
}

// step_ is clamped before anything reads it, so a startStep of 7 opens step 2 and -1 opens step 0.
HubIntroSheet::HubIntroSheet(TavrinModuleID module, int startStep, std::function<void()> onDismiss,
                             PermissionManagerProtocol* permissions, QWidget* parent)
    : QWidget(parent), module_(module), step_(clampedStep(startStep)), onDismiss_(std::move(onDismiss)),
      permissions_(permissions) {
    setObjectName(QStringLiteral("introSheet"));
    setFocusPolicy(Qt::StrongFocus);
    // Has to come first: showStep() and applyTheme() use the widgets it makes without checking
    // them for null.
    build();
    showStep();
    applyTheme();
    // Both subscriptions come after the first fill, so their callbacks find a complete card. They
    // are held as members and capture this, so they must not outlive the sheet.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    if (permissions_ != nullptr) {
        grants_ = permissions_->isNotificationsGranted().subscribeChanges(
            [this](const bool&) { showPermission(); });
    }
}

// Defined here, where FrameClock is a complete type, as its unique_ptr needs. Members go in
// reverse order of declaration, so fade_ ends before the clock_ it is subscribed to.
HubIntroSheet::~HubIntroSheet() = default;

void HubIntroSheet::build() {
    card_ = new QWidget(this);
    card_->setObjectName(QStringLiteral("introCard"));
    card_->setAttribute(Qt::WA_TranslucentBackground);
    // The card has no paint code of its own; eventFilter() draws its face and also catches Return
    // on it.
    card_->installEventFilter(this);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(0);

    preview_ = new QWidget(card_);
    preview_->setObjectName(QStringLiteral("introPreview"));
    preview_->setFixedSize(kStageWidth, kStageHeight);
    preview_->setAccessibleDescription(qloc("hub.intro.sampleHint"));
    // Made before the badge and the close disc: later siblings lie on top in Qt, so these two stay
    // visible over the film.
    stage_ = new HubIntroScene(module_, step_, preview_);
    stage_->setObjectName(QStringLiteral("introStage"));
    stage_->setGeometry(0, 0, kStageWidth, kStageHeight);

    // Gets no geometry here, because its size depends on the localized text; place() sets it from
    // the size hint.
    badge_ = new QWidget(preview_);
    badge_->setObjectName(QStringLiteral("introSample"));
    badge_->installEventFilter(this);
    auto* badgeLayout = new QHBoxLayout(badge_);
    badgeLayout->setContentsMargins(7, 3, 7, 3);
    badgeText_ = new PlainTextBlock(qloc("hub.intro.sample"),
                                    TavrinTextStyle::system(11, TavrinFontWeight::semibold), {}, badge_);
    badgeText_->setLineLimit(1);
    badgeLayout->addWidget(badgeText_);

    closeDisc_ = new QWidget(preview_);
    closeDisc_->installEventFilter(this);
    // preview_ has no layout, so the position is worked out by hand: x is 736 - 10 - 26 = 700,
    // which leaves 10 free at the right.
    closeDisc_->setGeometry(kStageWidth - kOverlayInset - kCloseSize, kCloseTop, kCloseSize, kCloseSize);
    close_ = new TavrinIconButton(
        QStringLiteral("xmark"), qloc("onboarding.close"), false, false, kCloseSize, std::nullopt,
        [this] { finish(); }, closeDisc_);
    close_->setObjectName(QStringLiteral("introClose"));
    // Fills the disc exactly, so the painted circle is the button's background.
    close_->setGeometry(0, 0, kCloseSize, kCloseSize);
    column->addWidget(preview_, 0, Qt::AlignHCenter);

    auto* details = new QWidget(card_);
    auto* stack = new QVBoxLayout(details);
    stack->setContentsMargins(16, 18, 16, 6);
    stack->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    const auto manifest = TavrinModuleManifest::manifest(module_);
    icon_ = new TavrinIconTile(QString::fromStdString(manifest.symbol), 22, true, details);
    eyebrow_ = new TavrinEyebrow(QString(), std::nullopt, details);
    header->addWidget(icon_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    header->addWidget(eyebrow_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    header->addStretch(1);
    stack->addLayout(header);

    title_ = new PlainTextBlock(QString(), TavrinTextStyle::display(22), {}, details);
    title_->setObjectName(QStringLiteral("introTitle"));
    stack->addWidget(title_);
    text_ = new PlainTextBlock(QString(), TavrinTextStyle::body, {}, details);
    text_->setObjectName(QStringLiteral("introText"));
    // Together with the top alignment below, this keeps a short text at the top of its reserved
    // space.
    text_->setMinimumHeight(kTextMinimumHeight);
    stack->addWidget(text_, 0, Qt::AlignTop);

    // A row of its own, since showPermission() adds the allow button to this layout later and
    // takes it away again.
    permissionRow_ = new QWidget(details);
    auto* permission = new QHBoxLayout(permissionRow_);
    permission->setContentsMargins(0, 0, 0, 0);
    permission->setSpacing(8);
    lock_ = new SymbolImage(QStringLiteral("lock.shield"), permissionRow_);
    lock_->setPointSize(11);
    permission_ = new PlainTextBlock(QString(), TavrinTextStyle::callout, {}, permissionRow_);
    permission_->setObjectName(QStringLiteral("introPermission"));
    permission->addWidget(lock_, 0, Qt::AlignVCenter);
    permission->addWidget(permission_, 1);
    stack->addWidget(permissionRow_);

    stack->addSpacing(10);
    auto* footer = new QHBoxLayout();
    footer->setSpacing(10);
    auto* dots = new QHBoxLayout();
    dots->setSpacing(6);
    // One dot for each step, 0 to kLastStep. Each lambda captures its own dot by value; dots_ only
    // points at the buttons, which details owns as their parent.
    for (int dot = 0; dot <= kLastStep; ++dot) {
        auto* button = new HubIntroStepDot(
            dot, [this, dot] { go(dot); }, details);
        dots->addWidget(button);
        dots_.push_back(button);
    }
    footer->addLayout(dots);
    footer->addSpacing(8);
    footer->addStretch(1);
    // One button serves as Skip and Back: the lambda reads step_ at the click, in line with the
    // title showStep() chose for that step.
    back_ = new TavrinTextButton(
        QString(), false,
        [this] {
            if (step_ == 0) {
                finish();
            } else {
                go(step_ - 1);
            }
        },
        details);
    back_->setObjectName(QStringLiteral("introBack"));
    next_ = new TavrinPrimaryButton(
        QString(), std::nullopt, false, false, std::nullopt, [this] { advance(); }, details);
    next_->setObjectName(QStringLiteral("introNext"));
    footer->addWidget(back_);
    footer->addWidget(next_);
    stack->addLayout(footer);
    column->addWidget(details);

    // Return anywhere on the card does what the main button does, as a
    // dialog's default button would.
    for (auto* control : card_->findChildren<QAbstractButton*>()) {
        // Covers the close button, the dots and Skip too, so Return on any of them steps forward
        // instead of pressing it. Only buttons that exist by now are found; the allow button, made
        // later, installs the filter itself.
        control->installEventFilter(this);
    }
}

void HubIntroSheet::setModule(TavrinModuleID module) {
    if (module == module_) {
        return;
    }
    module_ = module;
    // Set before the stage and showStep() read it, so no title or picture of the new module
    // appears at the old step.
    step_ = 0;
    // At once: the new module is no step of the old one's.
    fade_.reset();
    // Runs from 1 to 1, so the title is fully opaque whatever the clock says, even if a fade was
    // cut off halfway.
    titleOpacity_ = {1, 1, 0, TavrinMotion::standard()};
    showTitleColor();
    // The icon depends on the module alone, so it is changed here and not in showStep().
    icon_->setSystemImage(QString::fromStdString(TavrinModuleManifest::manifest(module_).symbol));
    stage_->setModule(module_);
    stage_->setStep(step_);
    showStep();
}

void HubIntroSheet::go(int step) {
    const int next = clampedStep(step);
    // Compares the clamped step, so go(5) on the last step or go(-1) on the first does nothing and
    // starts no fade.
    if (next == step_) {
        return;
    }
    step_ = next;
    stage_->setStep(step_);
    showStep();
    // Made at the first step change and then kept; a sheet that never leaves its first step has no
    // frame clock.
    if (!clock_) {
        clock_ = std::make_unique<FrameClock>(this);
        // Nothing to repaint here: the subscription below hands each frame's opacity to the title
        // itself.
        clock_->setRepaint([] {});
    }
    const double now = clock_->now();
    // Restarts from 0 even during a running fade. The reduce motion setting is read anew each
    // time, so a change counts from the next step on.
    titleOpacity_ = {0, 1, now, TavrinMotion::standard(ViewTiming::reducesMotion())};
    showTitleColor();
    // A fade still running keeps its subscription and simply follows the new titleOpacity_; a
    // second one would do the same work twice in each frame.
    if (!fade_) {
        fade_ = clock_->subscribe([this](double at) {
            showTitleColor();
            if (titleOpacity_.isFinished(at)) {
                // Ending the subscription stops the frame requests, and isFading() turns false
                // with it.
                fade_.reset();
            }
        });
    }
}

void HubIntroSheet::showTitleColor() {
    TavrinRGB color = ViewEnvironment::theme(this).textPrimary();
    // Without a clock no fade has ever started, so the title is opaque. The clamp keeps a curve
    // that overshoots within a valid alpha.
    const double opacity = clock_ ? std::clamp(titleOpacity_.valueAt(clock_->now()), 0.0, 1.0) : 1.0;
    // Scales the theme's own alpha rather than replacing it: 0.8 in the theme at half the fade
    // gives 0.4. A theme change during a fade therefore keeps the fade's progress.
    color.alpha *= opacity;
    title_->setColor(color);
}

void HubIntroSheet::advance() {
    if (step_ == kLastStep) {
        finish();
    } else {
        go(step_ + 1);
    }
}

void HubIntroSheet::finish() {
    // The step is logged counting from 1, so step 0 appears as 1. The temporary string lives until
    // the call ends, which keeps its c_str() valid.
    TavrinLog::ui().info("Introducción del módulo cerrada (%{public}s, paso %d)",
                         std::string(rawValue(module_)).c_str(), step_ + 1);
    if (onDismiss_) {
        // Calls a copy, because the callback may destroy the sheet and onDismiss_ with it, and a
        // function object must not die while it runs. Touch no member after the call.
        auto dismiss = onDismiss_;
        dismiss();
    }
}

void HubIntroSheet::showStep() {
    const QString name = moduleName(module_);
    card_->setAccessibleName(QString::fromStdString(loc("hub.intro.label", name.toStdString())));
    eyebrow_->setText(QString::fromStdString(loc("hub.intro.stepOf", name.toStdString(),
                                                 HubIntroText::stepNumber(step_), HubIntroText::kStepCount)));
    const QString title = QString::fromStdString(HubIntroText::title(module_, step_));
    title_->setText(title);
    // The film is a picture to a screen reader, so it is announced by the step's title.
    preview_->setAccessibleName(title);
    text_->setText(QString::fromStdString(HubIntroText::text(module_, step_)));
    permission_->setText(QString::fromStdString(HubIntroText::permission(module_)));
    for (auto* dot : dots_) {
        dot->setStep(step_);
    }
    back_->setTitle(qloc(step_ == 0 ? "hub.intro.skip" : "hub.intro.back"));
    const bool last = step_ == kLastStep;
    next_->setTitle(qloc(last ? "hub.intro.start" : "hub.intro.next"));
    next_->setSystemImage(last ? std::optional<QString>(QStringLiteral("checkmark")) : std::nullopt);
    showPermission();
    // Comes last, as the new texts, the allow button and the localized badge decide the sizes it
    // measures.
    place();
}

// Called on each step and whenever the grant changes, so it compares what should be shown with
// allow_ and acts only on a difference; repeated calls add no second button.
void HubIntroSheet::showPermission() {
    const bool granted = permissions_ != nullptr && permissions_->isNotificationsGranted().get();
    const bool offers = offersNotifications(module_, step_, granted);
    if (offers && allow_ == nullptr) {
        allow_ = new TavrinSecondaryButton(qloc("hub.intro.focus.allowNotifications"), std::nullopt, false,
                                           false, std::nullopt, [this] {
                                               if (permissions_ != nullptr) {
                                                   permissions_->openNotificationPreferences();
                                               }
                                           });
        allow_->setObjectName(QStringLiteral("introAllowNotifications"));
        // build() has already gone through the buttons, so without this Return would press this
        // one instead of advancing.
        allow_->installEventFilter(this);
        // The cast relies on build() having given the row a QHBoxLayout.
        static_cast<QHBoxLayout*>(permissionRow_->layout())->addWidget(allow_, 0, Qt::AlignVCenter);
        allow_->show();
    } else if (!offers && allow_ != nullptr) {
        allow_->hide();
        // Deferred, so the button stays valid if this runs inside one of its own handlers. It is
        // hidden first to disappear at once, and the null pointer lets a later step make a new
        // one.
        allow_->deleteLater();
        allow_ = nullptr;
    }
}

void HubIntroSheet::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    badgeText_->setColor(theme.textSecondary());
    showTitleColor();
    text_->setColor(theme.textSecondary());
    permission_->setColor(theme.textTertiary());
    lock_->setColor(toQColor(theme.textTertiary()));
    // Dropping the image makes the next paint build a new shadow for the new theme.
    shadow_ = QImage();
    update();
}

QSize HubIntroSheet::sizeHint() const {
    return {kCardWidth + 80, card_->layout()->heightForWidth(kCardWidth) + 80};
}

void HubIntroSheet::place() {
    QLayout* layout = card_->layout();
    // Wrapped text makes the height depend on the width, so it is asked for at the card's fixed
    // width; the size hint serves where the layout has no such dependence.
    const int height =
        layout->hasHeightForWidth() ? layout->heightForWidth(kCardWidth) : layout->sizeHint().height();
    // In a sheet 1000 wide the card starts at (1000 - 760) / 2 = 120.
    card_->setGeometry((width() - kCardWidth) / 2, (this->height() - height) / 2, kCardWidth, height);
    const QSize badge = badge_->sizeHint();
    // Measured from the stage's bottom: a badge 20 high gets y = 340 - 10 - 20 = 310.
    badge_->setGeometry(kOverlayInset, kStageHeight - kOverlayInset - badge.height(), badge.width(),
                        badge.height());
}

void HubIntroSheet::resizeEvent(QResizeEvent*) {
    place();
}

void HubIntroSheet::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme.scrim()));
    // Made once per card size and theme: the film's frames repaint through
    // the card, and a soft shadow is costly to draw each time.
    const QColor shadowColor = toQColor(theme.floatingShadow());
    const int margin = static_cast<int>(kShadowRadius);
    if (shadow_.isNull() || shadowFor_ != card_->size() || shadowColor_ != shadowColor) {
        shadowFor_ = card_->size();
        shadowColor_ = shadowColor;
        // Larger than the card by the margin on each side: 760 wide becomes 808.
        shadow_ = QImage(card_->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
        shadow_.fill(Qt::transparent);
        QPainter shade(&shadow_);
        shade.setRenderHint(QPainter::Antialiasing);
        shade.setPen(Qt::NoPen);
        // Layered outlines, each a little wider and fainter, fade the shadow
        // out over its radius.
        constexpr int kLayers = 12;
        // From the outside in. Layer 12 spreads 24 and has 2/12 × 1/12, about 0.014, of the
        // shadow's alpha; layer 1 spreads 2 and has 2/12, about 0.167. Near the card more layers
        // overlap, so the shadow darkens towards it.
        for (int layer = kLayers; layer >= 1; --layer) {
            const double spread = margin * layer / static_cast<double>(kLayers);
            QColor color = shadowColor;
            color.setAlphaF(shadowColor.alphaF() * 2.0 / kLayers *
                            (1.0 - (layer - 1) / static_cast<double>(kLayers)));
            shade.setBrush(color);
            const QRectF area = QRectF(margin, margin, card_->width(), card_->height())
                                    .adjusted(-spread, -spread, spread, spread);
            // The corner radius grows with the spread, 18 to 42 at the widest, which keeps the
            // outlines parallel round the corners.
            shade.drawRoundedRect(area, kCornerRadius + spread, kCornerRadius + spread);
        }
    }
    // Moved back by the margin so the image's inner area meets the card, then 10 down, so more
    // shadow shows below than above.
    painter.drawImage(card_->pos() + QPoint(-margin, -margin + static_cast<int>(kShadowOffset)), shadow_);
}

void HubIntroSheet::paintCard(QPainter& painter) const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(card_->rect()), kCornerRadius, kCornerRadius);
    WindowBackground::paint(painter, shape, theme, theme.appearance, false);
    painter.setPen(QPen(toQColor(theme.strongLine()), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole line inside the
    // card; the radius shrinks by the same half to follow the edge.
    painter.drawRoundedRect(QRectF(card_->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                            kCornerRadius - 0.5);
}

bool HubIntroSheet::eventFilter(QObject* watched, QEvent* event) {
    // Painting is allowed here because the widget's paint event is being delivered. Returning
    // false lets that event go on, so the filtered buttons still draw themselves.
    if (event->type() == QEvent::Paint) {
        if (watched == card_) {
            QPainter painter(card_);
            paintCard(painter);
        } else if (watched == badge_ || watched == closeDisc_) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter painter(widget);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(ViewEnvironment::theme(this).window()));
            if (watched == badge_) {
                painter.drawRoundedRect(QRectF(widget->rect()), kBadgeRadius, kBadgeRadius);
            } else {
                painter.drawEllipse(QRectF(widget->rect()));
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // May run onDismiss, so nothing of the sheet is used after it. Returning true keeps
            // the key from the button that has focus.
            advance();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HubIntroSheet::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        finish();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        advance();
        return;
    default:
        // Nothing beneath the sheet takes keys while it is up.
        event->accept();
    }
}

void HubIntroSheet::mousePressEvent(QMouseEvent* event) {
    // Accepted even when the click hits the card, as an ignored press would pass on to the parent
    // beneath the sheet.
    event->accept();
    if (!card_->geometry().contains(event->position().toPoint())) {
        finish();
    }
}

// Tab and Backtab go round the card's own stops: nothing beneath it is
// reached while it is up.
bool HubIntroSheet::focusNextPrevChild(bool next) {
    // The sheet itself is the first stop, so the list is never empty and the remainder below never
    // divides by zero.
    std::vector<QWidget*> stops{this};
    for (auto* child : findChildren<QWidget*>()) {
        if (child->isVisibleTo(this) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) != 0) {
            stops.push_back(child);
        }
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget()) - stops.begin();
    // Going back adds count - 1 so the value never turns negative: with 5 stops, forward from 4
    // gives 5 % 5 = 0 and back from 0 gives 4. Focus outside the list counts as being on the
    // sheet.
    const auto target = ((at < count ? at : 0) + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
