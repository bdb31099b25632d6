#pragma once

#include "Platform/Published.h"

#include <QWidget>

// The 1-point line between groups of a settings card, as wide as the card's
// content, in the theme's hairline colour (the strong line colour under
// increased contrast). Main thread only.
class SettingsDivider final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsDivider(QWidget* parent = nullptr);
    ~SettingsDivider() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Subscription environment_;
};
