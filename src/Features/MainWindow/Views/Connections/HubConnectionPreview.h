#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QWidget>

class TavrinIntroZodiz;
class ZodizNoticeCenterProtocol;

// A small picture of what a connection produces in the notch (a notice or a
// pill) on a rounded stage, dimmed while the connection is not in force. It
// is a picture only: it takes no click and no focus, and the sample
// notice's button does nothing, so nothing reaches the real notch. Screen
// readers read it as one element, the sample's text. Main thread only.
class HubConnectionPreview final : public QWidget {
    Q_OBJECT

public:
    // Over the shared theme resolver's notch theme and notice centre.
    HubConnectionPreview(TavrinConnectionID connection, bool isLive, double width, QWidget* parent = nullptr);
    // Both must outlive the preview.
    HubConnectionPreview(platform::Published<TavrinTheme>& zodizThemes, ZodizNoticeCenterProtocol& notices,
                         TavrinConnectionID connection, bool isLive, double width, QWidget* parent = nullptr);
    ~HubConnectionPreview() override;

    TavrinConnectionID connection() const { return connection_; }
    bool isLive() const { return isLive_; }
    // Dims or restores the sample in place.
    void setLive(bool isLive);
    // The sample's opacity: 1 live, else 0.45; the stage is never dimmed.
    double mockOpacity() const;
    TavrinIntroZodiz* mock() const { return mock_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TavrinConnectionID connection_;
    bool isLive_;
    TavrinIntroZodiz* mock_ = nullptr;
    platform::Subscription theme_;
};
