#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <functional>

class PlainTextBlock;
class TavrinProgressBar;

// One choice of the progress card: its title and a bar filled to 65 % in
// that style and the current theme's player colours, on a rounded row that
// is the click target as a whole. The chosen row has a 2-point accent
// border and its title in the strong style, the others a hairline. Selection
// is the caller's. Main thread only.
class AppearanceProgressOption final : public ControlButton {
    Q_OBJECT

public:
    static constexpr double kHeight = 44;
    static constexpr double kPadding = 14;
    static constexpr double kRadius = 10;
    static constexpr double kPreviewWidth = 120;
    static constexpr double kPreviewValue = 0.65;

    AppearanceProgressOption(TavrinProgressStyle style, const QString& title, std::function<void()> action,
                             QWidget* parent = nullptr);
    ~AppearanceProgressOption() override;

    TavrinProgressStyle style() const { return style_; }
    QString title() const;
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    // The border drawn now: its width and colour.
    double borderWidth() const;
    TavrinRGB borderColor() const;
    PlainTextBlock* titleBlock() const { return title_; }
    TavrinProgressBar* preview() const { return preview_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void place();

    TavrinProgressStyle style_;
    bool isSelected_ = false;
    PlainTextBlock* title_;
    TavrinProgressBar* preview_;
    platform::Subscription environment_;
};
