#pragma once

#include "Features/Settings/GeneralSettingsRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <string>
#include <vector>

class DisplayManagerProtocol;
class GlobalShortcutServiceProtocol;
class LocalizationManager;
class SettingsManagerProtocol;
class ShortcutCard;
class TavrinCardHeader;
class TavrinToggle;
class TavrinWindowCard;
template <class Value> class TavrinMenuPicker;
template <class Value> class TavrinSegmentedControl;

// The general settings page's content: four cards, 14 points apart: the
// interface language, the screen that carries the notch, the volume and
// brightness notices, and the keyboard shortcut (`ShortcutCard`). Each
// control writes the settings record at once; the services that depend on a
// field follow the record themselves. The screen list follows the display
// manager. Main thread only; the store, the display manager and the services
// must outlive the section.
class GeneralSettingsSection final : public QWidget {
    Q_OBJECT

public:
    // With the shared shortcut service and language manager.
    GeneralSettingsSection(SettingsManagerProtocol& settingsManager, DisplayManagerProtocol& displayManager,
                           QWidget* parent = nullptr);
    // `localization` may be none: the language is then left to follow the
    // record alone.
    GeneralSettingsSection(SettingsManagerProtocol& settingsManager, DisplayManagerProtocol& displayManager,
                           GlobalShortcutServiceProtocol& shortcutService, LocalizationManager* localization,
                           QWidget* parent = nullptr);
    ~GeneralSettingsSection() override;

    TavrinWindowCard* languageCard() const { return languageCard_; }
    TavrinSegmentedControl<std::string>* languageControl() const { return language_; }
    TavrinWindowCard* screenCard() const { return screenCard_; }
    TavrinMenuPicker<std::string>* screenPicker() const { return screenPicker_; }
    TavrinWindowCard* hudCard() const { return hudCard_; }
    TavrinToggle* hudToggle() const { return hud_; }
    ShortcutCard* shortcutCard() const { return shortcut_; }

private:
    void chooseLanguage(const std::string& language);
    void rebuildScreenPicker();
    void refresh();

    SettingsManagerProtocol& settingsManager_;
    DisplayManagerProtocol& displayManager_;
    LocalizationManager* localization_;
    TavrinWindowCard* languageCard_ = nullptr;
    TavrinSegmentedControl<std::string>* language_ = nullptr;
    TavrinWindowCard* screenCard_ = nullptr;
    TavrinMenuPicker<std::string>* screenPicker_ = nullptr;
    std::vector<GeneralSettingsRules::Option> screenOptions_;
    TavrinWindowCard* hudCard_ = nullptr;
    TavrinToggle* hud_ = nullptr;
    ShortcutCard* shortcut_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
