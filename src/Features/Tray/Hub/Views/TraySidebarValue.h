#pragma once

#include "Platform/Published.h"

#include <QWidget>

class FileShelfService;
class TavrinSidebarValue;

// The number of files on the shelf at the end of the tray's sidebar row;
// nothing while the shelf is empty. Main thread only; the shelf must outlive
// it.
class TraySidebarValue final : public QWidget {
    Q_OBJECT

public:
    explicit TraySidebarValue(FileShelfService& shelf, QWidget* parent = nullptr);
    ~TraySidebarValue() override;

    TavrinSidebarValue* value() const { return value_; }

private:
    void refresh();

    FileShelfService& shelf_;
    TavrinSidebarValue* value_ = nullptr;
    platform::Subscription items_;
};
