#include "Features/Clipboard/Hub/Views/ClipboardSidebarValue.h"

#include "Features/Clipboard/Hub/ClipboardHubTileRules.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

ClipboardSidebarValue::ClipboardSidebarValue(ClipboardMonitorService& clipboard, QWidget* parent)
    : QWidget(parent), clipboard_(clipboard) {
    setObjectName(QStringLiteral("clipboardSidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    const auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.add(clipboard_.items().subscribeChanges(onChange));
    subscriptions_.add(clipboard_.imageItems().subscribeChanges(onChange));
    refresh();
}

ClipboardSidebarValue::~ClipboardSidebarValue() = default;

void ClipboardSidebarValue::refresh() {
    const auto shown = ClipboardHubTileRules::sidebarText(clipboard_.items().get().size(),
                                                          clipboard_.imageItems().get().size());
    value_->setVisible(shown.has_value());
    if (shown) {
        value_->setText(QString::fromStdString(*shown));
    }
}
