/*
 * Ties one switch to the registry in both directions. A change made on the switch goes through
 * ZodizModuleVisibility::setEnabled() and is followed by refresh(); changes to the settings or the
 * layout lead to refresh() too. refresh() reads the registry anew each time, so the subtitle, the
 * enabled state and the switch position agree with each other.
 */
#include "Features/Settings/Views/ZodizModuleVisibilityCard.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/ModuleRegistry.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/ZodizModuleVisibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"

#include <QVBoxLayout>

ZodizModuleVisibilityCard::ZodizModuleVisibilityCard(SettingsManagerProtocol& settingsManager,
                                                     ModuleRegistry& registry, ZodizPage page,
                                                     QWidget* parent)
    : QWidget(parent), registry_(registry), page_(page) {
    setAttribute(Qt::WA_TranslucentBackground);
    const QString title = QString::fromStdString(loc("settings.zodizModule.show.title"));
    toggle_ = new TavrinToggle(false, title.toStdString());
    header_ = new TavrinCardHeader(QStringLiteral("rectangle.topthird.inset.filled"), title, {}, toggle_);
    toggle_->setOnIsOnChange([this](bool on) {
        ZodizModuleVisibility::setEnabled(on, page_, registry_);
        // The layout may not follow (the page's module is off): show what holds.
        refresh();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinWindowCard({header_}, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    // One generic lambda serves both publishers, whatever type each one sends; the value itself is
    // not used.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.add(settingsManager.settingsPublisher().subscribeChanges(changed));
    subscriptions_.add(registry_.layoutPublisher().subscribeChanges(changed));
    // Sets the first state: until here the switch is off and the header has no subtitle.
    refresh();
}

ZodizModuleVisibilityCard::~ZodizModuleVisibilityCard() = default;

void ZodizModuleVisibilityCard::refresh() {
    const bool zodizActive = registry_.isActive(TavrinModuleID::zodiz);
    header_->setSubtitle(
        QString::fromStdString(zodizActive ? loc("settings.zodizModule.show.subtitle", localizedTitle(page_))
                                           : loc("settings.zodizModule.show.zodizOff")));
    toggle_->setEnabled(zodizActive);
    // If the user turns on a page whose own module is off, isEnabled() still gives false, so the
    // switch goes from on back to off. It is written just when it differs.
    const bool on = zodizActive && ZodizModuleVisibility::isEnabled(page_, registry_);
    if (toggle_->isOn() != on) {
        toggle_->setIsOn(on);
    }
}
