#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

class FileShelfService;

// The tray's line in the module gallery: how many files the shelf holds.
// Main thread only; the shelf must outlive it.
class TrayStatusLine final : public PlainTextBlock {
    Q_OBJECT

public:
    explicit TrayStatusLine(FileShelfService& shelf, QWidget* parent = nullptr);
    ~TrayStatusLine() override;

private:
    void refresh();

    FileShelfService& shelf_;
    platform::Subscription items_;
};
