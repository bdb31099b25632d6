#pragma once

#include "Features/Tray/FileShelf/Services/FileShelfServiceProtocol.h"

// Absent: stands in until the file tray exists. The shelf stays empty.
class AbsentFileShelfService final : public FileShelfServiceProtocol {
public:
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }
    platform::Published<std::vector<FileShelfItem>>& items() override { return items_; }
    void addItem(const std::filesystem::path&) override {}
    void removeItem(const std::string&) override {}
    void clearAll() override {}

private:
    platform::Subject<platform::Signal> willChange_;
    platform::Published<std::vector<FileShelfItem>> items_;
};
