#pragma once

#include "Features/Settings/LightEffectsOptions.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSegmentedControl.h"

#include <QWidget>
#include <vector>

class PlainTextBlock;
class TavrinSlider;
class SettingsDivider;
class SettingsManagerProtocol;
class SwitchDependentRow;
class TavrinCardHeader;
class TavrinEyebrow;
class TavrinToggle;

// The appearance card of the notch's light and glow: switches for the
// artwork tint, the neon border, the light effects and dimming during
// focus, with the border's intensity under its switch and the effect's
// style under the effects' switch, each shown only while its switch is on.
// Whenever either switch changes, flipped here or written elsewhere, its
// row fades in or out while the card is seen. Every control writes one
// field of the settings record as it changes: the slider on every step of
// a drag. The card keeps no state of its own. Main thread only; the store
// must outlive the card.
class LightEffectsCard final : public QWidget {
    Q_OBJECT

public:
    using StyleControl = TavrinSegmentedControl<ZodizLightEffect::Style>;

    explicit LightEffectsCard(SettingsManagerProtocol& settingsManager, QWidget* parent = nullptr);
    ~LightEffectsCard() override;

    TavrinCardHeader* tintHeader() const { return tintHeader_; }
    TavrinCardHeader* neonHeader() const { return neonHeader_; }
    TavrinCardHeader* particlesHeader() const { return particlesHeader_; }
    TavrinCardHeader* dimHeader() const { return dimHeader_; }
    TavrinToggle* tintSwitch() const { return tintSwitch_; }
    TavrinToggle* neonSwitch() const { return neonSwitch_; }
    TavrinToggle* particlesSwitch() const { return particlesSwitch_; }
    TavrinToggle* dimSwitch() const { return dimSwitch_; }
    SwitchDependentRow* intensityRow() const { return intensityRow_; }
    TavrinEyebrow* intensityCaption() const { return intensityCaption_; }
    TavrinSlider* intensitySlider() const { return intensitySlider_; }
    PlainTextBlock* intensityText() const { return intensityText_; }
    SwitchDependentRow* styleRow() const { return styleRow_; }
    StyleControl* styleControl() const { return styleControl_; }
    const std::vector<SettingsDivider*>& dividers() const { return dividers_; }

    // The rows on screen (or on their way there), top to bottom.
    std::vector<LightEffectsOptions::Row> shownRows() const;

    static constexpr int rowInset = 42;
    static constexpr int captionWidth = 110;
    static constexpr int valueWidth = 44;

private:
    QWidget* makeIntensityRow();
    QWidget* makeStyleRow();
    void refresh(bool animated);
    void applyTheme();

    SettingsManagerProtocol& settingsManager_;
    TavrinCardHeader* tintHeader_ = nullptr;
    TavrinCardHeader* neonHeader_ = nullptr;
    TavrinCardHeader* particlesHeader_ = nullptr;
    TavrinCardHeader* dimHeader_ = nullptr;
    TavrinToggle* tintSwitch_ = nullptr;
    TavrinToggle* neonSwitch_ = nullptr;
    TavrinToggle* particlesSwitch_ = nullptr;
    TavrinToggle* dimSwitch_ = nullptr;
    SwitchDependentRow* intensityRow_ = nullptr;
    TavrinEyebrow* intensityCaption_ = nullptr;
    TavrinSlider* intensitySlider_ = nullptr;
    PlainTextBlock* intensityText_ = nullptr;
    SwitchDependentRow* styleRow_ = nullptr;
    StyleControl* styleControl_ = nullptr;
    std::vector<SettingsDivider*> dividers_;
    // Set while the card shows a record, so the slider's own signal is not
    // taken for the user's drag.
    bool showing_ = false;
    platform::SubscriptionSet subscriptions_;
};
