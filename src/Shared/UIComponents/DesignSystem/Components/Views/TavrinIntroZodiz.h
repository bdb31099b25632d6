#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QRect>
#include <QWidget>

#include <optional>

// A still picture of the notch: a shape hanging from the top edge, square at
// the top and rounded at the bottom, with the caller's content centred
// inside, all drawn in the notch's own theme (which the content sees as its
// environment). It spans the width it is given and keeps the notch centred;
// its height is the notch's.
//
// The content is drawn as a picture, never shown as a widget of its own, so
// nothing in it can take the pointer or the keyboard focus, and assistive
// technologies meet only the picture. It is drawn again when the notch theme
// changes. Main thread only.
class TavrinIntroZodiz final : public QWidget {
    Q_OBJECT

public:
    // The notch theme of the shared theme resolver. Without `height` the
    // notch is as tall as the content asks. Takes ownership of `content`,
    // which may be null for an empty notch.
    TavrinIntroZodiz(double width, std::optional<double> height, double radius, QWidget* content,
                     QWidget* parent = nullptr);
    // The same over an explicit notch theme, which must outlive the picture.
    TavrinIntroZodiz(platform::Published<TavrinTheme>& zodizThemes, double width,
                     std::optional<double> height, double radius, QWidget* content,
                     QWidget* parent = nullptr);
    ~TavrinIntroZodiz() override;

    double zodizWidth() const { return width_; }
    double zodizHeight() const;
    double radius() const { return radius_; }
    QWidget* content() const { return content_; }
    // Where the notch is drawn, centred at the top.
    QRect notchRect() const;
    const TavrinTheme& zodizTheme() const { return theme_; }
    // The whole picture, shadow included, at this opacity (1 at first).
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme(const TavrinTheme& theme);
    void place();

    double width_;
    std::optional<double> height_;
    double radius_;
    double opacity_ = 1;
    TavrinTheme theme_;
    QWidget* content_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
