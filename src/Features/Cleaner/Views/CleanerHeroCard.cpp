/*
 * Builds its widgets once and then, on each setState, works out their content afresh from the page
 * state through the functions of CleanerWindowRules. Nothing from an earlier state is needed, so
 * the page can hand over states in any order. The scan and cancel buttons share the foot of the
 * card, and each setState leaves one of them visible. Colours are set apart from the content, at
 * construction and whenever the environment reports a change.
 */
#include "Features/Cleaner/Views/CleanerHeroCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Views/CleanerDiskRing.h"
#include "Features/Cleaner/Views/CleanerLegendRow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The two callbacks are moved into their buttons; the card keeps no copy of them.
CleanerHeroCard::CleanerHeroCard(std::function<void()> scan, std::function<void()> cancelScan,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* header = new QHBoxLayout;
    title_ = new TavrinEyebrow({}, std::nullopt, content);
    total_ = new PlainTextBlock({}, TavrinTextStyle::metricOf(11, TavrinFontWeight::medium), {}, content);
    total_->setLineLimit(1);
    header->addWidget(title_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    // The stretch can shrink to nothing, so this spacer keeps at least 8 pixels between the title
    // and the total.
    header->addSpacing(8);
    header->addWidget(total_, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    ring_ = new CleanerDiskRing(content);
    ring_->setFixedSize(216, 216);
    stack->addWidget(ring_, 0, Qt::AlignHCenter);

    auto* legend = new QVBoxLayout;
    legend->setSpacing(7);
    const auto valueStyle = TavrinTextStyle::metricOf(11, TavrinFontWeight::medium);
    // The order is fixed by setState, which writes the used, recoverable and free values by index.
    legend_[0] = new CleanerLegendRow(CleanerLegendRow::Swatch::used, qs(loc("cleaner.legend.used")),
                                      TavrinTextStyle::callout, valueStyle, content);
    legend_[1] = new CleanerLegendRow(CleanerLegendRow::Swatch::accent, qs(loc("cleaner.legend.recoverable")),
                                      TavrinTextStyle::callout, valueStyle, content);
    legend_[2] = new CleanerLegendRow(CleanerLegendRow::Swatch::free, qs(loc("cleaner.legend.free")),
                                      TavrinTextStyle::callout, valueStyle, content);
    for (auto* row : legend_) {
        legend->addWidget(row);
    }
    stack->addLayout(legend);
    // Takes the spare height, so the button stays at the bottom edge when the card is taller than
    // its content.
    stack->addStretch(1);

    scan_ = new TavrinPrimaryButton(qs(loc("cleaner.page.scanNow")), QStringLiteral("magnifyingglass"), false,
                                    true, 40, std::move(scan), content);
    cancel_ = new TavrinSecondaryButton(qs(loc("cleaner.cancelScan")), std::nullopt, false, true, 40,
                                        std::move(cancelScan), content);
    // Until the first setState the scan button is the one on show.
    cancel_->hide();
    stack->addWidget(scan_);
    stack->addWidget(cancel_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TavrinPageCard(20, content, this));

    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

CleanerHeroCard::~CleanerHeroCard() = default;

void CleanerHeroCard::applyTheme() {
    total_->setColor(ViewEnvironment::theme(this).textTertiary());
    // The legend rows have no theme subscription of their own, so a new theme reaches them through
    // this loop.
    for (auto* row : legend_) {
        row->applyTheme();
    }
}

void CleanerHeroCard::setState(const CleanerWindowRules::PageState& state) {
    namespace Rules = CleanerWindowRules;
    title_->setText(qs(Rules::diskTitle(state.disk)));
    const auto total = Rules::diskTotal(state.disk);
    // Without a total the block is hidden and its text is emptied as well, so no earlier figure
    // stays behind in it.
    total_->setVisible(total.has_value());
    total_->setText(qs(total.value_or(std::string())));

    const auto ring = Rules::heroRing(state);
    ring_->setInputs(ring);

    const auto legend = Rules::heroLegend(state);
    // The accent argument is left out and defaults to false, so all three values, the recoverable
    // one included, keep the primary text colour.
    legend_[0]->setValue(legend.used);
    legend_[1]->setValue(legend.recoverable);
    legend_[2]->setValue(legend.free);

    // Picks one of three cases: cancelScan swaps the scan button for the cancel button, while
    // rescan and a first scan use the same scan button under different titles.
    const auto button = Rules::heroButton(state.isScanning, state.hasScanned);
    cancel_->setVisible(button == Rules::HeroButton::cancelScan);
    scan_->setVisible(button != Rules::HeroButton::cancelScan);
    scan_->setTitle(
        qs(loc(button == Rules::HeroButton::rescan ? "cleanerWindow.rescan" : "cleaner.page.scanNow")));
    // Only the scan button is blocked during a cleaning; the cancel button's enabled state is not
    // touched.
    scan_->setEnabled(!state.isCleaning);
}
