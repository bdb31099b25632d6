#pragma once

#include "Features/Tray/FileShelf/Models/FileShelfItem.h"
#include "Platform/Published.h"

#include <filesystem>
#include <string>
#include <vector>

// The shelf of files that the tray page shows; the notch only hands it on
// and follows its changes. Main thread only.
class FileShelfServiceProtocol {
public:
    virtual ~FileShelfServiceProtocol() = default;

    // Sent before any published change of the shelf.
    virtual platform::Subject<platform::Signal>& objectWillChange() = 0;

    // The shelf in order, newest last.
    virtual platform::Published<std::vector<FileShelfItem>>& items() = 0;
    // Appends the file unless the shelf is full or holds it already.
    virtual void addItem(const std::filesystem::path& from) = 0;
    // Removes every entry with this id.
    virtual void removeItem(const std::string& id) = 0;
    virtual void clearAll() = 0;
};
