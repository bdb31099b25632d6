/*
 * Keeps one line of text equal to the status wording for the shelf's item count, by the same rule
 * as the status on the hub tile's card.
 */
#include "Features/Tray/Hub/Views/TrayStatusLine.h"

#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/Hub/TrayHubTileRules.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

TrayStatusLine::TrayStatusLine(FileShelfService& shelf, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent), shelf_(shelf) {
    setObjectName(QStringLiteral("trayStatusLine"));
    setLineLimit(1);
    items_ = shelf_.items().subscribeChanges([this](const auto&) { refresh(); });
    refresh();
}

TrayStatusLine::~TrayStatusLine() = default;

void TrayStatusLine::refresh() {
    setText(QString::fromStdString(TrayHubTileRules::statusText(shelf_.items().get().size())));
    // Set after the text and from it, so the spoken name cannot lag behind the count shown.
    setAccessibleName(text());
}
