/*
 * Shows a summary made elsewhere: showSummary() replaces the icons, the count and the accessible
 * name together, then shows or hides the block. The layout and the count label are built once and
 * reused. The count's colour follows the theme through a subscription held by the widget.
 */
#include "Features/Onboarding/Views/OnboardingChosenSummary.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr double kIcon = 32;
using SummaryAccessible =
    CombinedAccessible<OnboardingChosenSummary, &OnboardingChosenSummary::label, QAccessible::StaticText>;
} // namespace

OnboardingChosenSummary::OnboardingChosenSummary(QWidget* parent)
    : QWidget(parent), iconRow_(new QHBoxLayout),
      count_(new PlainTextBlock({}, TavrinTextStyle::callout, {}, this)) {
    installAccessibleInterface<OnboardingChosenSummary, SummaryAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    iconRow_->setContentsMargins(0, 0, 0, 0);
    iconRow_->setSpacing(8);
    column->addLayout(iconRow_);
    // The alignment can be set only once the row is in the column, as the column looks it up among
    // its own items.
    column->setAlignment(iconRow_, Qt::AlignHCenter);
    column->addWidget(count_, 0, Qt::AlignHCenter);
    count_->setAlignment(Qt::AlignHCenter);
    const auto restyle = [this] { count_->setColor(ViewEnvironment::theme(this).textTertiary()); };
    restyle();
    environment_ = ViewEnvironment::subscribe(this, [restyle](ViewEnvironment::Changes) { restyle(); });
}

OnboardingChosenSummary::~OnboardingChosenSummary() = default;

QString OnboardingChosenSummary::countText() const {
    return count_->text();
}

void OnboardingChosenSummary::showSummary(const OnboardingSummary& summary) {
    // The old icons are deleted at once, so pointers taken from icons() earlier are invalid after
    // this call.
    for (TavrinModuleIcon* icon : icons_) {
        iconRow_->removeWidget(icon);
        delete icon;
    }
    icons_.clear();
    for (const std::string& symbol : summary.symbols) {
        auto* icon = new TavrinModuleIcon(QString::fromStdString(symbol), true, kIcon, this);
        iconRow_->addWidget(icon);
        icons_.push_back(icon);
    }
    count_->setText(QString::fromStdString(summary.countText));
    const QString label = QString::fromStdString(summary.accessibilityLabel);
    // Screen readers are told only when the name really differs. The new name is stored before the
    // event goes out, so a reader that asks for it in response gets the new one.
    if (label != label_) {
        label_ = label;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    setVisible(!summary.isEmpty());
}
