#include "Features/Clipboard/Hub/Views/ClipboardStatusLine.h"

#include "Features/Clipboard/Hub/ClipboardHubTileRules.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

ClipboardStatusLine::ClipboardStatusLine(ClipboardMonitorService& clipboard, QWidget* parent)
    : PlainTextBlock({}, TavrinTextStyle::callout, TavrinTheme().textSecondary(), parent),
      clipboard_(clipboard) {
    setObjectName(QStringLiteral("clipboardStatusLine"));
    setLineLimit(1);
    const auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.add(clipboard_.items().subscribeChanges(onChange));
    subscriptions_.add(clipboard_.imageItems().subscribeChanges(onChange));
    refresh();
}

ClipboardStatusLine::~ClipboardStatusLine() = default;

void ClipboardStatusLine::refresh() {
    setText(QString::fromStdString(ClipboardHubTileRules::statusText(clipboard_.items().get().size(),
                                                                     clipboard_.imageItems().get().size())));
    setAccessibleName(text());
}
