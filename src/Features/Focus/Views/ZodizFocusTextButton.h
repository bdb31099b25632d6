#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QAbstractButton>
#include <functional>

// A plain-style button that is only its caption: a short text in a given
// style and colour, with no face or border. Its tool tip is plain text.
// Used for the "more" links of the notch's pomodoro page. Main thread only.
class ZodizFocusTextButton final : public QAbstractButton {
    Q_OBJECT

public:
    ZodizFocusTextButton(const QString& title, const TavrinTextStyle& style, std::function<void()> action,
                         QWidget* parent = nullptr);
    ~ZodizFocusTextButton() override;

    QString title() const { return text(); }
    void setTitle(const QString& title);
    TavrinRGB color() const { return color_; }
    void setColor(const TavrinRGB& color);
    void setHelp(const QString& help);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TavrinTextStyle style_;
    TavrinRGB color_;
};
