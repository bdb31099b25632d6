#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <vector>

class AccentLivePreview;
class AccentSwatch;
class PlainTextBlock;
class SettingsManagerProtocol;
class TavrinCardHeader;

// The appearance card that picks the accent: its header names the palette
// colour in force, a row of the twelve swatches rings it, and a live
// preview shows sample controls in it; the row and the preview take a
// second line where the column is too narrow for them. A click on a swatch stores that
// colour, also when it is the one stored; the whole window, this card
// included, recolours once the theme resolver has the new record. A stored
// colour outside the palette rings nothing and names nothing. The card
// follows the settings record and the environment's theme; it keeps no
// state of its own. Main thread only; the store must outlive the card.
class AccentColorCard final : public QWidget {
    Q_OBJECT

public:
    explicit AccentColorCard(SettingsManagerProtocol& settingsManager, QWidget* parent = nullptr);
    ~AccentColorCard() override;

    TavrinCardHeader* header() const { return header_; }
    // The header's trailing name; hidden while no swatch is ringed.
    PlainTextBlock* selectedName() const { return selectedName_; }
    const std::vector<AccentSwatch*>& swatches() const { return swatches_; }
    QWidget* swatchRow() const { return swatchRow_; }
    AccentLivePreview* preview() const { return preview_; }

    // Where the swatch row and the preview start: the header's tile and gap.
    static constexpr int rowInset = 42;

private:
    void refresh();
    void applyTheme();

    SettingsManagerProtocol& settingsManager_;
    TavrinCardHeader* header_ = nullptr;
    PlainTextBlock* selectedName_ = nullptr;
    QWidget* swatchRow_ = nullptr;
    std::vector<AccentSwatch*> swatches_;
    AccentLivePreview* preview_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
