#pragma once

#include "Features/Zodiz/Hub/ZodizHubRules.h"
#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class AudioMediaServiceProtocol;
class ModuleRegistry;
class PlainTextBlock;
class SettingsManagerProtocol;
class TavrinContext;
class TavrinEyebrow;
class TavrinSecondaryButton;
class TavrinZodizPreview;

// The side card of the notch's now tab: a live miniature of the closed notch
// (the focus clock, else the track, else idle), four facts of its settings
// (pages shown, width, text size, player colours), a warning when no page is
// left to show, and a button to the appearance tab. It writes nothing; it
// follows the services and updates only what changed. The services must
// outlive the card. Main thread only.
class HubZodizPreviewCard final : public QWidget {
    Q_OBJECT

public:
    HubZodizPreviewCard(AudioMediaServiceProtocol& audio, TavrinContext& context,
                        SettingsManagerProtocol& settingsManager, ModuleRegistry& registry,
                        std::function<void()> openAppearance, QWidget* parent = nullptr);
    ~HubZodizPreviewCard() override;

    enum Fact { pages, width, textSize, playerColors };

    TavrinEyebrow* eyebrow() const { return eyebrow_; }
    QWidget* stage() const { return stage_; }
    TavrinZodizPreview* preview() const { return preview_; }
    PlainTextBlock* factTitle(Fact fact) const;
    PlainTextBlock* factValue(Fact fact) const;
    // Shown only while the notch has no page to show.
    QWidget* noPagesNote() const { return note_; }
    TavrinSecondaryButton* changeButton() const { return change_; }

private:
    void refresh();
    void refreshPreview();
    void applyTheme();

    AudioMediaServiceProtocol& audio_;
    TavrinContext& context_;
    SettingsManagerProtocol& settingsManager_;
    ModuleRegistry& registry_;
    std::function<void()> openAppearance_;
    TavrinEyebrow* eyebrow_ = nullptr;
    QWidget* stage_ = nullptr;
    TavrinZodizPreview* preview_ = nullptr;
    std::array<QWidget*, 4> facts_{};
    QWidget* note_ = nullptr;
    TavrinSecondaryButton* change_ = nullptr;
    std::optional<ZodizHubRules::PreviewState> shown_;
    platform::SubscriptionSet subscriptions_;
    platform::Subscription environment_;
};
