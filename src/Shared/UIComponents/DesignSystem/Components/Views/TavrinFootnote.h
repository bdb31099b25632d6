#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class SymbolImage;

// The muted note at the foot of a settings page: a system symbol, then the
// text, which wraps onto as many lines as it needs. Symbol and text share the
// callout size and the muted colour (or, as a hint that stands in for a
// page's options, the secondary text colour). No padding or background.
// Main thread only.
class TavrinFootnote final : public QWidget {
    Q_OBJECT

public:
    enum class Tone { muted, secondary };

    // `text` is shown verbatim (callers pass localized text).
    TavrinFootnote(const QString& text, const QString& systemImage, QWidget* parent = nullptr);
    TavrinFootnote(const QString& text, const QString& systemImage, Tone tone, QWidget* parent = nullptr);
    ~TavrinFootnote() override;

    QString text() const;
    Tone tone() const { return tone_; }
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

    Tone tone_;
    SymbolImage* symbol_;
    PlainTextBlock* text_;
    platform::Subscription environment_;
};
