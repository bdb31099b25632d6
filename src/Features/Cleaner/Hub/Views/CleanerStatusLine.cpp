/*
 * Keeps one line of text in step with the cleaner. The constructor subscribes one handler to the
 * scanning, cleaning, progress and summary values, and a change in one of them rebuilds the whole
 * text through the hub tile's status function, so the wording lives in one place.
 */
#include "Features/Cleaner/Hub/Views/CleanerStatusLine.h"

#include "Features/Cleaner/Hub/Views/CleanerHubTile.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Features/Cleaner/Services/DiskCleanerServiceProtocol.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

CleanerStatusLine::CleanerStatusLine(DiskCleanerServiceProtocol& cleaner, CleanerScanSummaryStore& store,
                                     QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent), cleaner_(cleaner),
      store_(store) {
    setObjectName(QStringLiteral("cleanerStatusLine"));
    setLineLimit(1);
    const auto follow = [this](const auto&) { refresh(); };
    subscriptions_.add(cleaner_.isScanning().subscribeChanges(follow));
    subscriptions_.add(cleaner_.isCleaning().subscribeChanges(follow));
    subscriptions_.add(cleaner_.scanProgress().subscribeChanges(follow));
    subscriptions_.add(store_.summary().subscribeChanges(follow));
    // Sets the first text without waiting for a change.
    refresh();
}

CleanerStatusLine::~CleanerStatusLine() = default;

void CleanerStatusLine::refresh() {
    setText(QString::fromStdString(CleanerHubTile::status(cleaner_, store_)));
    // Follows the text at each refresh, or a screen reader would go on announcing an earlier
    // status.
    setAccessibleName(text());
}
