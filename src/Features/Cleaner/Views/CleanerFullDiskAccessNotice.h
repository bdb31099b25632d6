#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <array>
#include <functional>

class PlainTextBlock;
class SettingsManagerProtocol;
class SymbolImage;
class TavrinSecondaryButton;
class TavrinTextButton;

// The notice at the top of the clean tab while the program may not read the
// Trash: a one-line banner that unfolds into a card of three numbered steps
// and a button to the desktop's permission page, or the card folded back;
// which one the user chose last is kept in the settings. The page shows
// the notice only while access is missing. Main thread only; the store
// outlives it.
class CleanerFullDiskAccessNotice final : public QWidget {
    Q_OBJECT

public:
    // `openSettings` opens the desktop's permission page.
    CleanerFullDiskAccessNotice(SettingsManagerProtocol& settingsManager, std::function<void()> openSettings,
                                QWidget* parent = nullptr);
    ~CleanerFullDiskAccessNotice() override;

    // True: the compact banner shows; false: the card.
    bool isCollapsed() const;

    // One numbered step of the card: its number in a circle and its text.
    struct Step {
        QWidget* row = nullptr;
        QWidget* badge = nullptr;
        PlainTextBlock* number = nullptr;
        PlainTextBlock* text = nullptr;
    };

    QWidget* banner() const { return banner_; }
    QWidget* card() const { return card_; }
    PlainTextBlock* compactText() const { return compactText_; }
    TavrinTextButton* includeButton() const { return include_; }
    PlainTextBlock* titleText() const { return title_; }
    PlainTextBlock* detailText() const { return detail_; }
    const std::array<Step, 3>& steps() const { return steps_; }
    PlainTextBlock* privacyText() const { return privacy_; }
    TavrinSecondaryButton* openButton() const { return open_; }
    TavrinTextButton* laterButton() const { return later_; }

private:
    QWidget* makeBanner();
    QWidget* makeCard();
    Step makeStep(int number, const QString& text);
    void setCollapsed(bool collapsed);
    void showPresentation();
    void applyTheme();

    SettingsManagerProtocol& settingsManager_;
    std::function<void()> openSettings_;
    QWidget* banner_ = nullptr;
    SymbolImage* bannerIcon_ = nullptr;
    PlainTextBlock* compactText_ = nullptr;
    TavrinTextButton* include_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* surface_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* detail_ = nullptr;
    std::array<Step, 3> steps_{};
    SymbolImage* privacyIcon_ = nullptr;
    PlainTextBlock* privacy_ = nullptr;
    TavrinSecondaryButton* open_ = nullptr;
    TavrinTextButton* later_ = nullptr;
    platform::Subscription settings_;
    platform::Subscription environment_;
};
