#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"

#include <optional>

// The short caption set above a title, a value or a group of rows: one line
// of small semibold text, cut with an ellipsis when it does not fit, in the
// muted text colour or one its caller picks. As large as its text; no
// padding or background. Main thread only.
class TavrinEyebrow final : public PlainTextBlock {
    Q_OBJECT

public:
    // `text` is shown verbatim (callers pass localized text or data).
    explicit TavrinEyebrow(const QString& text, std::optional<TavrinRGB> color = std::nullopt,
                           QWidget* parent = nullptr);
    ~TavrinEyebrow() override;

    std::optional<TavrinRGB> callerColor() const { return callerColor_; }
    void setCallerColor(std::optional<TavrinRGB> color);

private:
    void applyTheme();

    std::optional<TavrinRGB> callerColor_;
    platform::Subscription theme_;
};
