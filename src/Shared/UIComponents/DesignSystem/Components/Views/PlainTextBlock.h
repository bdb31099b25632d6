#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

// A text drawn letter for letter (never read as markup, whatever it looks
// like), in a text style that follows the text scale of its environment. It
// wraps at word boundaries to the width it is given; with a line limit the
// last line allowed ends in an ellipsis when the text goes on. Screen
// readers read it as static text. A one-line text that keeps its width (a
// clock's next second) lays nothing out again and redraws only from the
// first letter that changed. The surfaces build their captions, titles and
// messages on it. Main thread only.
class PlainTextBlock : public QWidget {
    Q_OBJECT

public:
    PlainTextBlock(const QString& text, const TavrinTextStyle& style, const TavrinRGB& color,
                   QWidget* parent = nullptr);
    ~PlainTextBlock() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    TavrinTextStyle textStyle() const { return style_; }
    void setTextStyle(const TavrinTextStyle& style);
    TavrinRGB color() const { return color_; }
    void setColor(const TavrinRGB& color);
    // Absent: as many lines as the text needs.
    std::optional<int> lineLimit() const { return lineLimit_; }
    void setLineLimit(std::optional<int> lineLimit);
    // Points added between two lines (not above the first or below the last).
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);
    // Qt::AlignLeft or Qt::AlignHCenter, line by line.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // The lines as shown at `width`, the ellipsis included.
    QStringList lines(int width) const;
    // The width of the text on as few lines as its own line breaks allow.
    int naturalWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    // What a one-line text of the same advance as `before` draws anew.
    QRect changedSpan(const QString& before, double beforeAdvance) const;
    // The text's advance on one line, its breaks turned into spaces.
    double lineAdvance() const;
    double lineHeight() const;
    int naturalWidth(const QString& text) const;

    QString text_;
    TavrinTextStyle style_;
    TavrinRGB color_;
    std::optional<int> lineLimit_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    double lineSpacing_ = 0;
    // Of the text as it is, measured once per text and font.
    mutable std::optional<int> naturalWidth_;
    mutable std::optional<double> lineAdvance_;
    platform::Subscription environment_;
};
