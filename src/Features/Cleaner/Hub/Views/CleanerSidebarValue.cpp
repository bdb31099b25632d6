/*
 * Shows the cleaner's short value in the sidebar: the percentage during a scan, otherwise the size
 * last found, or nothing. Each change of the service or the store leads to refresh, which asks the
 * shared rules again and sets text, live mark and visibility together.
 */
#include "Features/Cleaner/Hub/Views/CleanerSidebarValue.h"

#include "Core/Localization/LocalizationManager.h"
#include "Features/Cleaner/Hub/CleanerHubTileRules.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

CleanerSidebarValue::CleanerSidebarValue(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                                         QWidget* parent)
    : QWidget(parent), cleaner_(cleaner), store_(store) {
    setObjectName(QStringLiteral("cleanerSidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    // The cleaning flag is not followed because sidebarValue does not depend on it; a clean alone
    // leaves this value as it is.
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(cleaner_.isScanning().subscribeChanges(follow));
    subscriptions_.add(cleaner_.scanProgress().subscribeChanges(follow));
    subscriptions_.add(store_.summary().subscribeChanges(follow));
    refresh();
}

CleanerSidebarValue::~CleanerSidebarValue() = default;

void CleanerSidebarValue::refresh() {
    const auto shown =
        CleanerHubTileRules::sidebarValue(cleaner_.isScanning().get(), cleaner_.scanProgress().get(),
                                          store_.currentSummary(), LocalizationManager::appLocale());
    // With nothing to show the inner widget is hidden, not emptied. It keeps its old text until
    // the next value replaces it.
    value_->setVisible(shown.has_value());
    if (shown) {
        value_->setText(QString::fromStdString(shown->text));
        value_->setLive(shown->isLive);
    }
}
