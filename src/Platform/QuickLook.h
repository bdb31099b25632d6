#pragma once

#include "Platform/Published.h"

#include <cstddef>
#include <filesystem>
#include <functional>

namespace platform {

// What a preview panel asks of whoever drives it.
class QuickLookDataSource {
public:
    virtual ~QuickLookDataSource() = default;
    virtual std::size_t numberOfPreviewItems() const = 0;
    // An empty path for an index outside the list.
    virtual std::filesystem::path previewItem(std::size_t index) const = 0;
};

// The one file preview panel of the application. Main thread only. The
// panel does not own its data source; a driver clears itself before it goes.
class QuickLookPanel {
public:
    virtual ~QuickLookPanel() = default;

    virtual QuickLookDataSource* dataSource() const = 0;
    virtual void setDataSource(QuickLookDataSource* source) = 0;
    virtual void setCurrentPreviewItemIndex(std::size_t index) = 0;
    // Asks the data source again for its items.
    virtual void reloadData() = 0;
    // Shows the panel in front, with keyboard focus.
    virtual void makeKeyAndOrderFront() = 0;
    // Hides the panel without it counting as closed by the user.
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    // Told when the panel is about to close because the user closed it.
    virtual Subject<Signal>& willClose() = 0;
};

// Where the shared panel comes from: none when the desktop cannot show one.
class QuickLook {
public:
    virtual ~QuickLook() = default;
    virtual QuickLookPanel* sharedPanel() = 0;
};

} // namespace platform
