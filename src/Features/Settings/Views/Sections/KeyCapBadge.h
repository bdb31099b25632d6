#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QWidget>

// One key of a shortcut drawn as a small key cap: its text on the control
// fill, in a rounded frame of the strong line colour, sized by
// `KeyCapBadgeLayout`. Follows the theme and the text scale of its
// environment. Main thread only.
class KeyCapBadge final : public QWidget {
    Q_OBJECT

public:
    static constexpr TavrinTextStyle kTextStyle{11.5, TavrinFontWeight::semibold, TavrinFontDesign::standard,
                                                true};

    // `text` is shown verbatim (a modifier's name or a key's label).
    explicit KeyCapBadge(const QString& text, QWidget* parent = nullptr);
    ~KeyCapBadge() override;

    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString text_;
    platform::Subscription environment_;
};
