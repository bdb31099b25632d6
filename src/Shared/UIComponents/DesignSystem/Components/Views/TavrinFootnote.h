#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"

#include <QWidget>

class PlainTextBlock;
class SymbolImage;

// The muted note at the foot of a settings page: a system symbol, then the
// text, which wraps onto as many lines as it needs. Symbol and text share the
// callout size and the muted colour, or another colour of the theme (a
// note that warns, a hint that stands in for a page's options). No padding
// or background. Main thread only.
class TavrinFootnote final : public QWidget {
    Q_OBJECT

public:
    // `text` is shown verbatim (callers pass localized text).
    TavrinFootnote(const QString& text, const QString& systemImage, QWidget* parent = nullptr);
    ~TavrinFootnote() override;

    // The colour of symbol and text for a theme, followed as the theme changes.
    using ColorRole = TavrinRGB (*)(const TavrinTheme& theme);
    void setColorRole(ColorRole role);

    QString text() const;
    PlainTextBlock* textBlock() const { return text_; }
    SymbolImage* symbol() const { return symbol_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyEnvironment();
    void place();
    int symbolSide() const;
    int textLeading() const;

    SymbolImage* symbol_;
    PlainTextBlock* text_;
    ColorRole colorRole_ = nullptr;
    platform::Subscription environment_;
};
