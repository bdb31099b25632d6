#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <string>

class PlainTextBlock;
class QHBoxLayout;

// The two-box note on browser cleaning: what it removes (the first key's
// text) and what it never touches (the second's), side by side, both boxes
// as high as the taller. No state, no actions. Main thread only.
class CleanerBrowserScope final : public QWidget {
    Q_OBJECT

public:
    CleanerBrowserScope(std::string cleanedKey, std::string neverKey, QWidget* parent = nullptr);
    ~CleanerBrowserScope() override;

    PlainTextBlock* cleanedTitle() const { return cleanedTitle_; }
    PlainTextBlock* cleanedText() const { return cleanedText_; }
    PlainTextBlock* neverTitle() const { return neverTitle_; }
    PlainTextBlock* neverText() const { return neverText_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void place();
    // The height of one box's texts at the box's inner width.
    int boxContentHeight(const PlainTextBlock* title, const PlainTextBlock* text, int innerWidth) const;

    PlainTextBlock* cleanedTitle_;
    PlainTextBlock* cleanedText_;
    PlainTextBlock* neverTitle_;
    PlainTextBlock* neverText_;
    platform::Subscription environment_;
};
