#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"

#include <QWidget>
#include <optional>

class AudioMediaServiceProtocol;
class HubZodizPagesCard;
class HubZodizPreviewCard;
class ModuleRegistry;
class QBoxLayout;
class QScrollArea;
class SettingsManagerProtocol;
class TavrinAccentWash;
class TavrinContext;
class TavrinThemeResolver;
class TavrinWindowState;
class ZodizNowPlayingHero;

// The notch module's "now" tab in the hub: the now-playing hero and the
// pages card in the main column, the live notch preview beside them when
// the page is wide enough, else under them, all in a vertical scroll; an
// accent wash in the notch's own colours tops the page and stays put while
// the content scrolls. The page writes nothing itself: its one action
// switches the module page to the appearance tab. Crossing the width
// threshold only re-arranges the same cards. Everything it is given must
// outlive the page. Main thread only.
class HubZodizNowPage final : public QWidget {
    Q_OBJECT

public:
    // What the cards read and write besides the window state and the theme.
    struct Services final {
        AudioMediaServiceProtocol& audio;
        TavrinContext& context;
        ModuleRegistry& registry;
        SettingsManagerProtocol& settingsManager;
        // The module whose introduction the hub presents.
        platform::Published<std::optional<TavrinModuleID>>& introModule;
    };

    // With the shared services the application built.
    HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver, QWidget* parent = nullptr);
    HubZodizNowPage(TavrinWindowState& state, TavrinThemeResolver& resolver, const Services& services,
                    QWidget* parent = nullptr);
    ~HubZodizNowPage() override;

    ZodizNowPlayingHero* hero() const { return hero_; }
    HubZodizPagesCard* pagesCard() const { return pagesCard_; }
    HubZodizPreviewCard* previewCard() const { return previewCard_; }
    TavrinAccentWash* wash() const { return wash_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* mainColumn() const { return mainColumn_; }
    QWidget* sideColumn() const { return sideColumn_; }
    bool hasTwoColumns() const { return twoColumns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void applyWashTheme();

    TavrinWindowState& state_;
    TavrinThemeResolver& resolver_;
    TavrinAccentWash* wash_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    QWidget* mainColumn_ = nullptr;
    QWidget* sideColumn_ = nullptr;
    ZodizNowPlayingHero* hero_ = nullptr;
    HubZodizPagesCard* pagesCard_ = nullptr;
    HubZodizPreviewCard* previewCard_ = nullptr;
    bool twoColumns_ = false;
    platform::Subscription zodizTheme_;
    platform::Subscription environment_;
};
