#pragma once

#include "Features/Tray/FileShelf/Services/FileShelfServiceProtocol.h"

// Absent: stands in until the file tray exists. The shelf stays empty.
class AbsentFileShelfService final : public FileShelfServiceProtocol {
public:
    platform::Subject<platform::Signal>& objectWillChange() override { return willChange_; }

private:
    platform::Subject<platform::Signal> willChange_;
};
