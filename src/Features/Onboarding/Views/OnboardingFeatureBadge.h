#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

class PlainTextBlock;
class TavrinModuleIcon;

// One feature badge of the welcome page: a live module icon and a short
// title on a capsule filled with the control colour and outlined inside its
// edge. 38 points high, as wide as its content. Main thread only.
class OnboardingFeatureBadge final : public QWidget {
    Q_OBJECT

public:
    OnboardingFeatureBadge(const QString& symbol, const QString& title, QWidget* parent = nullptr);
    ~OnboardingFeatureBadge() override;

    QString title() const;
    void setTitle(const QString& title);
    TavrinModuleIcon* icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TavrinModuleIcon* icon_;
    PlainTextBlock* title_;
    platform::Subscription environment_;
};
