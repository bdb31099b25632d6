#include "Features/Cleaner/Views/CleanupRiskBadge.h"

#include "Features/Cleaner/ViewModels/CleanerItemRowRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/Views/PlainText.h"

#include <QHBoxLayout>

CleanupRiskBadge::CleanupRiskBadge(CleanupRisk risk, QWidget* parent)
    : QWidget(parent), risk_(risk),
      badge_(new TavrinBadge({}, TavrinBadge::Kind::success, std::nullopt, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(badge_);
    setSizePolicy(badge_->sizePolicy());
    apply();
}

CleanupRiskBadge::~CleanupRiskBadge() = default;

void CleanupRiskBadge::setRisk(CleanupRisk risk) {
    if (risk == risk_) {
        return;
    }
    risk_ = risk;
    apply();
}

void CleanupRiskBadge::apply() {
    const auto look = CleanerItemRowRules::riskBadge(risk_);
    badge_->setText(QString::fromStdString(look.text));
    badge_->setKind(look.kind);
    badge_->setSystemImage(
        QString::fromUtf8(look.systemImage.data(), static_cast<qsizetype>(look.systemImage.size())));
    setToolTip(plainToolTip(QString::fromStdString(look.help)));
}
