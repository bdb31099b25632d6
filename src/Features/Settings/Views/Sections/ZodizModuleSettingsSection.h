#pragma once

#include "Platform/Published.h"
#include "Shared/Models/ZodizPage.h"

#include <QWidget>
#include <cstdint>

class ClipboardExcludedAppsView;
class ModuleRegistry;
class SettingsManagerProtocol;
class TavrinFootnote;
class TavrinToggle;
class ZodizModuleVisibilityCard;
struct TavrinSettings;

template <class Value> class TavrinSegmentedControl;

namespace platform {
class Workspace;
}

// The options of one notch page, as a module page's options tab shows them:
// the card that shows or hides the page, then what the page lets the user
// set (ZodizModuleOptions::blocks). Every choice writes the settings record
// at once, and every control follows the record when it changes elsewhere.
// Main thread only; the store, the registry and the workspace (whose apps
// the clipboard's exclusions list) must outlive the section.
class ZodizModuleSettingsSection final : public QWidget {
    Q_OBJECT

public:
    ZodizModuleSettingsSection(SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                               platform::Workspace& workspace, ZodizPage page, QWidget* parent = nullptr);
    ~ZodizModuleSettingsSection() override;

    ZodizPage page() const { return page_; }
    ZodizModuleVisibilityCard* visibilityCard() const { return visibility_; }
    // Each null on a page that does not show it.
    TavrinSegmentedControl<double>* marqueeControl() const { return marquee_; }
    TavrinSegmentedControl<std::int64_t>* retentionControl() const { return retention_; }
    TavrinToggle* imagesToggle() const { return images_; }
    ClipboardExcludedAppsView* excludedApps() const { return excludedApps_; }
    TavrinFootnote* hintLine() const { return hint_; }

private:
    // Writes one field into a copy of the current record and hands the whole
    // copy to the store, also when the value is the one stored.
    template <class T> void write(T TavrinSettings::*field, T value);
    QWidget* marqueeCard();
    QWidget* retentionCard();
    QWidget* imagesCard();
    void follow(const TavrinSettings& settings);

    SettingsManagerProtocol& settingsManager_;
    ZodizPage page_;
    ZodizModuleVisibilityCard* visibility_ = nullptr;
    TavrinSegmentedControl<double>* marquee_ = nullptr;
    TavrinSegmentedControl<std::int64_t>* retention_ = nullptr;
    TavrinToggle* images_ = nullptr;
    ClipboardExcludedAppsView* excludedApps_ = nullptr;
    TavrinFootnote* hint_ = nullptr;
    platform::Subscription settings_;
};
