/*
 * Builds a column of four cards over the settings record and keeps their controls in step with it.
 * A control's callback copies the whole record, changes one field and writes it back through
 * updateSettings; the settings publisher then leads to refresh, which hands the stored values to
 * the language, screen and notice controls. The screen picker alone is replaced while the section
 * lives, because its options come from the display manager's list. The subscriptions are made last
 * in the constructor, once the widgets that their callbacks dereference exist.
 */
#include "Features/Settings/Views/Sections/GeneralSettingsSection.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/DisplayManagerProtocol.h"
#include "Core/SystemServices/GlobalShortcutService.h"
#include "Core/SystemServices/SettingsManagerProtocol.h"
#include "Features/Settings/GeneralSettingsRules.h"
#include "Features/Settings/Views/Sections/ShortcutCard.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinMenuPicker.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int kCardSpacing = 14;

QString text(const char* key) {
    return QString::fromStdString(loc(key));
}

// A control at its own width at the leading edge of a card.
QWidget* leading(QWidget* control) {
    // The row starts without a parent, and its layout makes it the parent of the control.
    // rebuildScreenPicker relies on this when it finds the old row through parentWidget().
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    layout->addStretch(1);
    return row;
}

// The title goes first and the value second; the value is what ends up in the record's
// appLanguage.
std::vector<std::pair<std::string, std::string>>
pairs(const std::vector<GeneralSettingsRules::Option>& options) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& option : options) {
        result.emplace_back(option.title, option.value);
    }
    return result;
}

} // namespace

// hasShared() is asked before shared(), so where there is no language manager a null pointer is
// passed on and chooseLanguage writes the record only.
GeneralSettingsSection::GeneralSettingsSection(SettingsManagerProtocol& settingsManager,
                                               DisplayManagerProtocol& displayManager, QWidget* parent)
    : GeneralSettingsSection(settingsManager, displayManager, GlobalShortcutService::shared(),
                             LocalizationManager::hasShared() ? &LocalizationManager::shared() : nullptr,
                             parent) {}

GeneralSettingsSection::GeneralSettingsSection(SettingsManagerProtocol& settingsManager,
                                               DisplayManagerProtocol& displayManager,
                                               GlobalShortcutServiceProtocol& shortcutService,
                                               LocalizationManager* localization, QWidget* parent)
    : QWidget(parent), settingsManager_(settingsManager), displayManager_(displayManager),
      localization_(localization) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Its height is what its width needs: texts wrap in a narrow window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const TavrinSettings& settings = settingsManager_.settings();
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kCardSpacing);

    language_ = new TavrinSegmentedControl<std::string>(pairs(GeneralSettingsRules::languageOptions()),
                                                        settings.appLanguage);
    language_->setOnSelectionChange([this](const std::string& language) { chooseLanguage(language); });
    languageCard_ = new TavrinWindowCard(
        {new TavrinCardHeader(QStringLiteral("globe"), text("settings.general.language.title"),
                              text("settings.general.language.subtitle")),
         leading(language_)},
        this);
    stack->addWidget(languageCard_);

    screenCard_ = new TavrinWindowCard(
        {new TavrinCardHeader(QStringLiteral("display.2"), text("settings.general.screen.title"),
                              text("settings.general.screen.subtitle"))},
        this);
    stack->addWidget(screenCard_);
    // Needs screenCard_, which receives the picker as an item. screenPicker_ is still null here,
    // so this first call gets past the early return and makes a picker even for an empty screen
    // list.
    rebuildScreenPicker();

    hud_ = new TavrinToggle(settings.enableSystemHUD, loc("settings.general.hud.title"));
    // The record is copied at the time of the change, not at construction, so writing it back
    // whole keeps what other controls have stored in the meantime.
    hud_->setOnIsOnChange([this](bool on) {
        auto record = settingsManager_.settings();
        record.enableSystemHUD = on;
        settingsManager_.updateSettings(record);
    });
    hudCard_ = new TavrinWindowCard(
        {new TavrinCardHeader(QStringLiteral("speaker.wave.2"), text("settings.general.hud.title"),
                              text("settings.general.hud.subtitle"), hud_)},
        this);
    stack->addWidget(hudCard_);

    shortcut_ = new ShortcutCard(settingsManager_, shortcutService, this);
    stack->addWidget(shortcut_);

    // Both subscriptions report changes only; the values of the moment were already given to the
    // controls as they were built.
    subscriptions_.add(
        settingsManager_.settingsPublisher().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(
        displayManager_.screens().subscribeChanges([this](const auto&) { rebuildScreenPicker(); }));
}

// Members are destroyed in reverse order, so subscriptions_, declared last, goes first; the child
// widgets stay until QWidget's own destructor deletes them.
GeneralSettingsSection::~GeneralSettingsSection() = default;

void GeneralSettingsSection::chooseLanguage(const std::string& language) {
    // The window rebuilds its content in the new language as the record is
    // published, this section with it: nothing of it is read after the write.
    LocalizationManager* localization = localization_;
    auto record = settingsManager_.settings();
    record.appLanguage = language;
    settingsManager_.updateSettings(record);
    // The manager has followed the record already; telling it again costs
    // nothing and holds where nothing follows the record.
    if (localization != nullptr) {
        localization->setLanguage(language, true);
    }
}

// Replaces the picker as a whole when the options differ, as they are handed over at its
// construction. The null test below matters on the first call: screenOptions_ starts empty, so an
// empty list would compare equal and leave no picker for refresh to use.
void GeneralSettingsSection::rebuildScreenPicker() {
    auto screens = GeneralSettingsRules::screenOptions(displayManager_.screens().get());
    // The list is published again on every change of any screen's geometry.
    if (screenPicker_ != nullptr && screens == screenOptions_) {
        return;
    }
    // The copy must be taken before the loop, which moves the titles and values out of screens;
    // afterwards the next comparison would be made against emptied strings.
    screenOptions_ = screens;
    std::vector<TavrinMenuOption<std::string>> options;
    for (auto& option : screens) {
        options.push_back({std::move(option.title), std::move(option.value)});
    }
    // The picker reads its selection from the store through the first callback and writes it
    // through the second, so this section holds no copy of the chosen screen.
    auto* picker = new TavrinMenuPicker<std::string>(
        text("settings.general.screen.title"),
        [this] { return settingsManager_.settings().selectedScreenUUID; },
        [this](const std::string& id) {
            auto record = settingsManager_.settings();
            record.selectedScreenUUID = id;
            settingsManager_.updateSettings(record);
        },
        std::move(options));
    if (screenPicker_ != nullptr) {
        // The old one may be the one whose menu is running this change.
        QWidget* row = screenPicker_->parentWidget();
        // Hiding takes the old row out of the layout at once, so two pickers are not seen
        // together. deleteLater waits for the event loop, and deleting the row deletes the picker
        // inside it.
        row->hide();
        row->deleteLater();
    }
    screenPicker_ = picker;
    screenCard_->addItem(leading(picker));
}

// Also runs for changes that this section's own controls wrote. The shortcut card is not touched
// here, since it was given the store itself.
void GeneralSettingsSection::refresh() {
    const TavrinSettings& settings = settingsManager_.settings();
    language_->setSelection(settings.appLanguage);
    // A switch that already agrees with the record is left alone.
    if (hud_->isOn() != settings.enableSystemHUD) {
        hud_->setIsOn(settings.enableSystemHUD);
    }
    screenPicker_->selectionChanged();
}
