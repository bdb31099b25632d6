#pragma once

#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <QWidget>

class ModuleRegistry;
class SettingsManagerProtocol;
class TavrinCardHeader;
class TavrinToggle;

// The card with the one switch that shows or hides a notch page. While the
// notch module is off the switch reads off and cannot be used. It follows
// the settings record and the registry's layout. Main thread only; both
// must outlive the card.
class ZodizModuleVisibilityCard final : public QWidget {
    Q_OBJECT

public:
    ZodizModuleVisibilityCard(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                              ZodizPage page, QWidget* parent = nullptr);
    ~ZodizModuleVisibilityCard() override;

    TavrinCardHeader* header() const { return header_; }
    TavrinToggle* toggle() const { return toggle_; }

private:
    void refresh();

    ModuleRegistry& registry_;
    ZodizPage page_;
    TavrinCardHeader* header_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
