#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Core/Modules/TavrinModuleManifest.h"
#include "Features/MainWindow/Gallery/HubModuleSections.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <optional>
#include <string>
#include <vector>

class HubIntroPresenter;
class ModuleRegistry;

// What the module gallery keeps while it is on display (the selected
// module, the search text, the chosen category, the module waiting for its
// switching off to be confirmed) and what its rows, switches and dialog do
// to the registry. Nothing is stored: the next gallery starts afresh.
// Main thread only; the registry and the presenter must outlive the model.
class HubGalleryModel final {
public:
    // What a row shows under the module's name.
    enum class StatusLine { statusView, description, off };

    // Without a presenter no introduction is ever asked for.
    HubGalleryModel(ModuleRegistry& registry, HubIntroPresenter* presenter);

    TavrinModuleID selected() const { return selected_; }
    void select(TavrinModuleID module) { selected_ = module; }

    const std::string& query() const { return query_; }
    void setQuery(std::string query) { query_ = std::move(query); }
    // The raw text counts: a query of spaces still lights the box and offers
    // the clear button, though it filters nothing.
    bool isSearchActive() const { return !query_.empty(); }

    std::optional<TavrinModuleCategory> category() const { return category_; }
    // None is every category; choosing the chosen one again keeps it.
    void chooseCategory(std::optional<TavrinModuleCategory> category) { category_ = category; }

    // The registered modules' manifests, in module order.
    std::vector<TavrinModuleManifest> manifests() const;
    std::vector<HubModuleSections::Section> sections() const;
    int activeCount() const;
    // The chips count registered modules whatever the search says.
    int moduleCount() const;
    int moduleCount(TavrinModuleCategory category) const;

    // A row's switch was flipped to `on`: the row is selected, then the
    // module is switched on at once, or its switching off waits for the
    // user (the switch stays on until then).
    void setSwitch(TavrinModuleID module, bool on);
    // Switches the module on; its introduction opens only when none is
    // showing and it has not been seen.
    void activate(TavrinModuleID module);

    std::optional<TavrinModuleID> confirmingOff() const { return confirmingOff_; }
    bool isConfirming() const { return confirmingOff_.has_value(); }
    // The dialog's title, naming the waiting module; empty without one.
    std::string confirmTitle() const;
    // The dialog's first button: the waiting module goes off. Either way the
    // dialog is done.
    void confirmOff();
    // The cancel button, Escape, or the dialog closed any other way.
    void cancelOff() { confirmingOff_.reset(); }

    // The list column's width for a lower area `width` wide: 0.44 of it,
    // kept within 300 and 440.
    static double listWidth(double width);
    static StatusLine statusLine(bool isActive, bool hasStatusView);
    // The selected row's fill on the list card: the raised control colour,
    // except where that is the card's own white (light), the track's grey.
    static TavrinRGB selectedRowFill(const TavrinTheme& theme);

private:
    ModuleRegistry& registry_;
    HubIntroPresenter* presenter_;
    TavrinModuleID selected_ = TavrinModuleID::zodiz;
    std::string query_;
    std::optional<TavrinModuleCategory> category_;
    std::optional<TavrinModuleID> confirmingOff_;
};
