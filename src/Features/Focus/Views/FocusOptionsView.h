#pragma once

#include "Platform/Published.h"

#include <QWidget>

#include <string>

class ModuleRegistry;
class PomodoroSettingsSection;
class SettingsManagerProtocol;
class ZodizModuleVisibilityCard;

template <class Value> class TavrinSegmentedControl;

// The focus section's options tab: whether the notch shows the pomodoro
// page, the timer's settings, and what the closed notch favours when music
// plays during a focus phase ("focus" or "music", written into the settings
// record at once). It follows the settings record. Main thread only; the
// store and the registry must outlive the tab.
class FocusOptionsView final : public QWidget {
    Q_OBJECT

public:
    FocusOptionsView(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                     QWidget* parent = nullptr);
    ~FocusOptionsView() override;

    ZodizModuleVisibilityCard* visibilityCard() const { return visibility_; }
    PomodoroSettingsSection* settingsSection() const { return section_; }
    TavrinSegmentedControl<std::string>* priorityControl() const { return priority_; }

private:
    SettingsManagerProtocol& settingsManager_;
    ZodizModuleVisibilityCard* visibility_ = nullptr;
    PomodoroSettingsSection* section_ = nullptr;
    TavrinSegmentedControl<std::string>* priority_ = nullptr;
    platform::Subscription settings_;
};
