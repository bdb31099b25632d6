/*
 * Builds a card row from an onboarding module's data and keeps it in step with later versions of
 * that data. The constructor shows the first state without animation; showRow then swaps the
 * texts, sets the switch and sends the border towards its new amount. Everything drawn from the
 * theme passes through restyle, which runs on environment changes, on showRow and on each frame
 * while the border moves. The frame subscription lives only as long as that movement.
 */
#include "Features/Onboarding/Views/OnboardingModuleRowView.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/OutlineOverlay.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr double kPadding = 10;
// Shared by the card and the outline, so the accent line follows the card's corners.
constexpr double kRadius = 14;
constexpr double kIcon = 32;
} // namespace

OnboardingModuleRowView::OnboardingModuleRowView(const OnboardingModuleRow& row, QWidget* parent)
    : QWidget(parent), module_(row.id), clock_(this), border_(clock_, row.hasAccentBorder() ? 1.0 : 0.0) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    icon_ = new TavrinModuleIcon(QString::fromStdString(row.symbol), row.isIconLive(), kIcon, content);
    name_ = new PlainTextBlock(QString::fromStdString(row.name), TavrinTextStyle::bodyStrong, {}, content);
    name_->setLineLimit(1);
    hand_ = new SymbolImage(QString::fromUtf8(OnboardingFlow::kPermissionSymbol), content);
    permission_ =
        new PlainTextBlock(QString::fromStdString(row.permissionLine), TavrinTextStyle::callout, {}, content);
    permission_->setLineLimit(1);
    description_ =
        new PlainTextBlock(QString::fromStdString(row.description), TavrinTextStyle::callout, {}, content);
    description_->setLineLimit(2);
    toggle_ = new TavrinToggle(row.isChosen, row.name, content);

    auto* firstLine = new QHBoxLayout;
    firstLine->setContentsMargins(0, 0, 0, 0);
    firstLine->setSpacing(8);
    firstLine->addWidget(name_, 0, Qt::AlignBottom);
    auto* permissionLabel = new QHBoxLayout;
    permissionLabel->setContentsMargins(0, 0, 0, 0);
    permissionLabel->setSpacing(4);
    permissionLabel->addWidget(hand_, 0, Qt::AlignVCenter);
    // The stretch of 1 gives the permission text the width left over by the name and the symbol.
    permissionLabel->addWidget(permission_, 1, Qt::AlignVCenter);
    firstLine->addLayout(permissionLabel, 1);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addLayout(firstLine);
    texts->addWidget(description_);

    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(icon_, 0, Qt::AlignVCenter);
    line->addLayout(texts, 1);
    line->addSpacing(8);
    line->addWidget(toggle_, 0, Qt::AlignVCenter);

    card_ = new TavrinCard(content, kPadding, kRadius, false, false, this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(card_);
    // Created after the card, so it stacks above it as a later sibling. It is in no layout;
    // resizeEvent keeps it in place.
    outline_ = new OutlineOverlay(this);
    // Needs every child to exist already, since it colours the texts and the symbol and sets the
    // outline.
    restyle();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { restyle(); });
}

OnboardingModuleRowView::~OnboardingModuleRowView() = default;

void OnboardingModuleRowView::setOnChosenChange(std::function<void(bool)> onChange) {
    toggle_->setOnIsOnChange(std::move(onChange));
}

void OnboardingModuleRowView::showRow(const OnboardingModuleRow& row,
                                      const std::optional<TavrinAnimationCurve>& curve) {
    name_->setText(QString::fromStdString(row.name));
    permission_->setText(QString::fromStdString(row.permissionLine));
    description_->setText(QString::fromStdString(row.description));
    toggle_->setLabel(row.name);
    // After the user's own flip the switch can already hold the row's state, and is then left
    // alone.
    if (toggle_->isOn() != row.isChosen) {
        toggle_->setIsOn(row.isChosen);
    }
    // The icon eases on its own; under reduced motion it turns at once.
    icon_->setLive(row.isIconLive());
    border_.moveTo(row.hasAccentBorder() ? 1.0 : 0.0, curve);
    // Applies the border's present amount at once, which also covers a change that needs no
    // frames.
    restyle();
    // The border is redrawn on the frames of its change only; at rest the clock stops.
    if (border_.isAnimating() && !frames_.isActive()) {
        frames_ = clock_.subscribe([this](double) {
            restyle();
            // Checked after the redraw, so the final amount is drawn before the frames stop.
            if (!border_.isAnimating()) {
                frames_.cancel();
            }
        });
    }
}

QColor OnboardingModuleRowView::borderColor() const {
    TavrinRGB colour = ViewEnvironment::theme(this).accentSoft();
    // Scales the theme's own alpha: an alpha of 0.4 with the border halfway in gives 0.2, and an
    // amount of 0 makes the line fully transparent, so the outline need not be removed.
    colour.alpha *= border_.value();
    return toQColor(colour);
}

void OnboardingModuleRowView::restyle() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    name_->setColor(theme.textPrimary());
    permission_->setColor(theme.textTertiary());
    hand_->setColor(toQColor(theme.textTertiary()));
    // The symbol takes its size from the callout font, the style of the permission text beside it,
    // and is measured again on each restyle.
    hand_->setPointSize(tavrinFont(this, TavrinTextStyle::callout).pointSizeF());
    description_->setColor(theme.textSecondary());
    outline_->setOutline(kRadius, 1.0, borderColor());
}

void OnboardingModuleRowView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    outline_->cover();
}
