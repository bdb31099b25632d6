/*
 * Shows the shelf's item count as a sidebar value, filled once at construction and again whenever
 * the items change.
 */
#include "Features/Tray/Hub/Views/TraySidebarValue.h"

#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/Hub/TrayHubTileRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSidebarValue.h"

#include <QHBoxLayout>

TraySidebarValue::TraySidebarValue(FileShelfService& shelf, QWidget* parent)
    : QWidget(parent), shelf_(shelf) {
    setObjectName(QStringLiteral("traySidebarValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    value_ = new TavrinSidebarValue({}, false, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value_);
    items_ = shelf_.items().subscribeChanges([this](const auto&) { refresh(); });
    refresh();
}

TraySidebarValue::~TraySidebarValue() = default;

void TraySidebarValue::refresh() {
    const auto shown = TrayHubTileRules::sidebarText(shelf_.items().get().size());
    // No text from the rule means nothing to show. Only the inner value is hidden, not this
    // widget, so a later change can bring it back; its old text stays unseen until then and is
    // replaced when there is a new one.
    value_->setVisible(shown.has_value());
    if (shown) {
        value_->setText(QString::fromStdString(*shown));
    }
}
