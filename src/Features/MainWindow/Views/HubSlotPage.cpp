/*
 * Stacks a title over an empty-state note that takes the remaining height. The title's colour is
 * set once in the constructor and again through the environment subscription whenever the theme
 * changes.
 */
#include "Features/MainWindow/Views/HubSlotPage.h"

#include "Core/Localization/Loc.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEmptyState.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QVBoxLayout>

HubSlotPage::HubSlotPage(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new PlainTextBlock(title, TavrinTextStyle::title2, {}, this)),
      empty_(new TavrinEmptyState(QStringLiteral("hammer"), QString::fromStdString(loc("hub.slot.title")),
                                  QString::fromStdString(loc("hub.slot.message")), nullptr, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 28);
    layout->setSpacing(14);
    layout->addWidget(title_);
    layout->addWidget(empty_, 1);
    applyTheme();
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
}

HubSlotPage::~HubSlotPage() = default;

QString HubSlotPage::title() const {
    return title_->text();
}

// Only the title is coloured here. It is created in the constructor's initializer list, so it
// exists before the first call.
void HubSlotPage::applyTheme() {
    title_->setColor(ViewEnvironment::theme(this).textPrimary());
}
