#pragma once

#include <QWidget>
#include <functional>

class TavrinIconButton;

// The header's way to the notch's settings in the hub window.
class ZodizSettingsButton final : public QWidget {
    Q_OBJECT

public:
    explicit ZodizSettingsButton(std::function<void()> openSettings, QWidget* parent = nullptr);
    ~ZodizSettingsButton() override;

    TavrinIconButton* button() const { return button_; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TavrinIconButton* button_ = nullptr;
};
