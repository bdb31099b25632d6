#pragma once

#include "Features/Settings/SettingsCategory.h"
#include "Platform/Published.h"

#include <QWidget>

class DisplayManager;
class LocalizationManager;
class PlainTextBlock;
class SettingsManagerProtocol;
class TavrinBranding;

namespace platform {
class Pasteboard;
}

// The pane the hub shows for a settings page. General and appearance get a
// title and description, their section and the note that changes apply at
// once, in a scrolling column; about lays itself out. The pane writes
// nothing: its sections write the settings record as their controls change.
// The store, the display manager and the branding must outlive the pane.
class SettingsDetailView final : public QWidget {
    Q_OBJECT
public:
    // What the about page needs besides the branding: the clipboard its
    // version is copied to and the language its documents follow.
    struct AboutServices {
        platform::Pasteboard& pasteboard;
        LocalizationManager& localization;
    };

    SettingsDetailView(SettingsCategory category, SettingsManagerProtocol& settingsManager,
                       DisplayManager& displayManager, const TavrinBranding& branding, AboutServices about,
                       QWidget* parent = nullptr);
    ~SettingsDetailView() override;

    SettingsCategory category() const { return category_; }

private:
    QWidget* detailSection();
    QWidget* section();
    void applyTheme();

    SettingsCategory category_;
    SettingsManagerProtocol& settingsManager_;
    DisplayManager& displayManager_;
    const TavrinBranding& branding_;
    AboutServices about_;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* description_ = nullptr;
    platform::Subscription environment_;
};
