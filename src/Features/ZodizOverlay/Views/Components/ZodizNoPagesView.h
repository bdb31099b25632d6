#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class QLabel;
class TavrinSecondaryButton;

// What the open notch shows in place of a page when no page is visible: a
// title, a line of help and a button to the notch's settings, centred in
// whatever room it is given. Reads the theme from the view environment.
class ZodizNoPagesView final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizNoPagesView(std::function<void()> openSettings, QWidget* parent = nullptr);
    ~ZodizNoPagesView() override;

    QLabel* title() const { return title_; }
    QLabel* text() const { return text_; }
    TavrinSecondaryButton* button() const { return button_; }

private:
    void applyTheme();

    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    TavrinSecondaryButton* button_ = nullptr;
    platform::Subscription environment_;
};
