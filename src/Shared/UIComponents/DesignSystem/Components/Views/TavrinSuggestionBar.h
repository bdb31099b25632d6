#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinSuggestionBarStyle.h"

#include <QWidget>
#include <functional>
#include <optional>

class PlainTextBlock;
class TavrinIconButton;
class TavrinSecondaryButton;

// The home page's one-row offer: a symbol, a sentence of up to two lines,
// an optional action button and an optional dismiss button. What follows a
// click (opening something, hiding the bar) is the caller's business.
//
// Spans the width it is offered; at least 48 high, taller only when its
// text needs it. Main thread only.
class TavrinSuggestionBar final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    // Texts are shown verbatim (callers pass localized text). The action
    // button shows only with both a title and an action; the dismiss button
    // only with `onDismiss`, named by `dismissLabel`.
    TavrinSuggestionBar(const QString& text, const QString& systemImage, std::optional<QString> actionTitle,
                        Action action, const QString& dismissLabel, Action onDismiss,
                        QWidget* parent = nullptr);
    ~TavrinSuggestionBar() override;

    QString text() const { return text_; }
    QString systemImage() const { return systemImage_; }
    TavrinSecondaryButton* actionButton() const { return actionButton_; }
    TavrinIconButton* dismissButton() const { return dismissButton_; }

    TavrinSuggestionBarLook look() const;
    TavrinSuggestionBarFrames frames(int width) const;
    // The text as laid out at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    int textHeight(int width) const;
    void placeChildren();

    QString text_;
    QString systemImage_;
    PlainTextBlock* textBlock_;
    TavrinSecondaryButton* actionButton_ = nullptr;
    TavrinIconButton* dismissButton_ = nullptr;
    platform::Subscription environment_;
};
