#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

class PlainTextBlock;

// One line of a disk ring's legend: a swatch in the colour of its part of
// the ring, the title and the value (a dash when there is none), read as one
// element. The value may take the accent text colour. Main thread only.
class CleanerLegendRow final : public QWidget {
    Q_OBJECT

public:
    // The ring's parts: the kept used space, the accent arc, the free space.
    enum class Swatch { used, accent, free };

    CleanerLegendRow(Swatch swatch, const QString& title, const TavrinTextStyle& titleStyle,
                     const TavrinTextStyle& valueStyle, QWidget* parent = nullptr);
    ~CleanerLegendRow() override;

    void setValue(const std::optional<std::string>& value, bool isAccent = false);
    void applyTheme();

    Swatch swatch() const { return swatch_; }
    QColor swatchColor() const;
    bool isAccent() const { return isAccent_; }
    PlainTextBlock* title() const { return title_; }
    PlainTextBlock* value() const { return value_; }
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Swatch swatch_;
    bool isAccent_ = false;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* value_ = nullptr;
};
