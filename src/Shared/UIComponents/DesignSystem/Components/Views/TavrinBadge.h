#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinBadgeStyle.h"

#include <QWidget>
#include <optional>

// The small capsule label that marks a state or a count: a short text,
// optionally led by a system symbol, in one of six colour kinds. Always 18
// high; as wide as its content, and where less room is offered the text is
// cut with an ellipsis on its one line. Its colours follow the theme in
// force. No hover, press or animation. Main thread only.
class TavrinBadge final : public QWidget {
    Q_OBJECT

public:
    using Kind = TavrinBadgeKind;

    // `text` is shown verbatim (callers pass localized text or data).
    TavrinBadge(const QString& text, Kind kind, std::optional<QString> systemImage = std::nullopt,
                QWidget* parent = nullptr);
    ~TavrinBadge() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    std::optional<QString> systemImage() const { return systemImage_; }
    void setSystemImage(std::optional<QString> systemImage);

    TavrinBadgeColors colors() const;
    // The text as drawn at the badge's current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    QFont textFont() const;
    double textWidth() const;
    std::optional<double> symbolWidth() const;

    QString text_;
    Kind kind_;
    std::optional<QString> systemImage_;
    platform::Subscription environment_;
};
