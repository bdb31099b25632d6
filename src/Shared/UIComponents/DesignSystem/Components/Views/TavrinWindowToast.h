#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToast.h"

#include <QWidget>

// The hub window's toast: the same notice drawn in the opposite appearance
// of the window around it, so it stands out (a dark pill on a light window,
// a light one on a dark or liquid window). It follows the window's theme as
// that changes. Main thread only.
class TavrinWindowToast final : public QWidget {
    Q_OBJECT

public:
    TavrinWindowToast(const QString& text, TavrinToast::Kind kind,
                      std::optional<QString> actionTitle = std::nullopt, TavrinToast::Action action = {},
                      QWidget* parent = nullptr);
    ~TavrinWindowToast() override;

    TavrinToast* toast() const { return toast_; }

    QSize sizeHint() const override { return toast_->sizeHint(); }
    QSize minimumSizeHint() const override { return toast_->minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return toast_->heightForWidth(width); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();

    TavrinToast* toast_;
    platform::Subscription environment_;
};
