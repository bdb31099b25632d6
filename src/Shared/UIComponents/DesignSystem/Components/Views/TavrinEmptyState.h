#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <optional>

class PlainTextBlock;
class TavrinIconTile;

// What stands in for a list or page with nothing to show: a 40-point icon
// tile, a title, an optional message and an optional action view, stacked 8
// apart and centred in all the space offered. The message keeps to two lines
// in the notch and takes as many as it needs in the hub window; the title
// wraps freely in both. No background or border. Main thread only.
class TavrinEmptyState final : public QWidget {
    Q_OBJECT

public:
    // `title` and `message` are shown verbatim (callers pass localized
    // text). The block takes ownership of `action`.
    TavrinEmptyState(const QString& systemImage, const QString& title,
                     const std::optional<QString>& message = std::nullopt, QWidget* action = nullptr,
                     QWidget* parent = nullptr);
    ~TavrinEmptyState() override;

    TavrinIconTile* tile() const { return tile_; }
    PlainTextBlock* titleBlock() const { return title_; }
    // Null without a message.
    PlainTextBlock* messageBlock() const { return message_; }
    QWidget* action() const { return action_; }

    // Where the stack's items go at a size.
    struct Frames final {
        QRect tile;
        QRect title;
        QRect message;
        QRect action;
    };
    Frames frames(QSize size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyEnvironment();
    void place();
    int columnWidth(int available) const;

    TavrinIconTile* tile_;
    PlainTextBlock* title_;
    PlainTextBlock* message_;
    QWidget* action_;
    platform::Subscription environment_;
};
