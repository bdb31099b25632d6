#pragma once

#include "Features/Settings/AppearanceSettingsCards.h"
#include "Platform/Published.h"

#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

class AppearanceProgressOption;
class DisplayManagerProtocol;
class PlainTextBlock;
class SettingsManagerProtocol;
class TavrinCardHeader;
class TavrinEyebrow;
class TavrinFootnote;
class TavrinSlider;
class TavrinToggle;
class ThemePreviewTile;
template <class Value> class TavrinSegmentedControl;

// The appearance cards behind two places of the hub: the settings'
// appearance page (scope app: style and accent) and the notch's own page
// (scope zodiz: size, wings, text size, player colour, progress and light).
// The cards stand 14 apart, each filling the width offered; the section adds
// no scroll view, title or padding. Every control writes its one field at
// once over the store's current record, and every card follows the record,
// the display manager and the theme as they are published: a change made
// anywhere else shows here at once. Controls are updated in place, so a
// drag or the keyboard is never taken away from them. Main thread only; the
// store and the shared display manager must outlive the section.
class AppearanceSettingsSection final : public QWidget {
    Q_OBJECT

public:
    using Scope = AppearanceSettingsScope;
    using Card = AppearanceSettingsCard;

    AppearanceSettingsSection(SettingsManagerProtocol& settingsManager, Scope scope,
                              QWidget* parent = nullptr);
    ~AppearanceSettingsSection() override;

    static QString themeTitle(std::string_view kind);
    static QString themeDescriptor(std::string_view kind);

    Scope scope() const { return scope_; }
    // The cards shown, top to bottom, with the card each one is.
    const std::vector<std::pair<Card, QWidget*>>& cards() const { return cards_; }
    QWidget* cardWidget(Card card) const;

    // The style card.
    TavrinEyebrow* themeEyebrow() const { return themeEyebrow_; }
    const std::vector<ThemePreviewTile*>& themeTiles() const { return themeTiles_; }
    TavrinFootnote* liquidWarning() const { return liquidWarning_; }
    // The size card.
    PlainTextBlock* widthName() const { return widthName_; }
    TavrinSlider* widthSlider() const { return widthSlider_; }
    TavrinSegmentedControl<double>* widthPresets() const { return widthPresets_; }
    // The wings card.
    TavrinToggle* wingsToggle() const { return wingsToggle_; }
    TavrinFootnote* wingsNote() const { return wingsNote_; }
    // The text size, player colour and progress cards.
    TavrinSegmentedControl<TavrinTextSize>* textSizeControl() const { return textSize_; }
    TavrinSegmentedControl<PlayerColorMode>* playerColorControl() const { return playerColor_; }
    const std::vector<AppearanceProgressOption*>& progressOptions() const { return progressOptions_; }

private:
    // The one place a card is made; none for a card this build has not got.
    QWidget* card(Card card);
    QWidget* styleCard();
    QWidget* sizeCard();
    QWidget* wingsCard();
    QWidget* textSizeCard();
    QWidget* playerColorCard();
    QWidget* progressCard();
    void refresh();
    // Copies the current record, changes one field and hands the copy back.
    template <class Change> void write(Change&& change);

    SettingsManagerProtocol& settingsManager_;
    DisplayManagerProtocol& displayManager_;
    Scope scope_;
    std::vector<std::pair<Card, QWidget*>> cards_;
    TavrinEyebrow* themeEyebrow_ = nullptr;
    std::vector<ThemePreviewTile*> themeTiles_;
    TavrinFootnote* liquidWarning_ = nullptr;
    PlainTextBlock* widthName_ = nullptr;
    TavrinSlider* widthSlider_ = nullptr;
    TavrinSegmentedControl<double>* widthPresets_ = nullptr;
    TavrinToggle* wingsToggle_ = nullptr;
    TavrinFootnote* wingsNote_ = nullptr;
    TavrinSegmentedControl<TavrinTextSize>* textSize_ = nullptr;
    TavrinSegmentedControl<PlayerColorMode>* playerColor_ = nullptr;
    std::vector<AppearanceProgressOption*> progressOptions_;
    platform::SubscriptionSet subscriptions_;
};
