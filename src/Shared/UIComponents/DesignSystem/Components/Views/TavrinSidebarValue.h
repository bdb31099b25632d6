#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

// The small text a module puts at the end of its sidebar row (a count, a
// time, a percentage), in the accent text while live. One line, cut at its
// end when short of room; no background or padding of its own. Main thread
// only.
class TavrinSidebarValue final : public PlainTextBlock {
    Q_OBJECT

public:
    // `text` is shown verbatim (callers format it).
    TavrinSidebarValue(const QString& text, bool isLive, QWidget* parent = nullptr);
    ~TavrinSidebarValue() override;

    // Also the accessible name, which the row reads after its title.
    void setText(const QString& text);
    bool isLive() const { return isLive_; }
    void setLive(bool isLive);

    // The text as drawn at the current width.
    QString shownText() const;

private:
    void applyTheme();

    bool isLive_;
    platform::Subscription theme_;
};
