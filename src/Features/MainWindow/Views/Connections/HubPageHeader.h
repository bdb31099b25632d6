#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

class PlainTextBlock;

// The header at the top of a hub page: a large title over a subtitle that
// wraps onto as many lines as it needs, and at the trailing side a count
// with its summary, kept at their own width on the bottom line. Every text
// is shown as given (callers localize it). Colours follow the window theme
// of the environment. Main thread only.
class HubPageHeader final : public QWidget {
    Q_OBJECT

public:
    HubPageHeader(const QString& title, const QString& subtitle, int count, const QString& summary,
                  QWidget* parent = nullptr);
    ~HubPageHeader() override;

    // Each setter repaints only the text it changes.
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setCount(int count);
    void setSummary(const QString& summary);

    QString title() const;
    QString subtitle() const;
    int count() const { return count_; }
    QString countText() const;
    QString summary() const;

    // The parts, for tests.
    PlainTextBlock* titleBlock() const { return title_; }
    PlainTextBlock* subtitleBlock() const { return subtitle_; }
    QWidget* trailing() const { return trailing_; }

private:
    void applyTheme();
    void updateAccessibleName();

    int count_ = 0;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* subtitle_ = nullptr;
    PlainTextBlock* count_text_ = nullptr;
    PlainTextBlock* summary_ = nullptr;
    QWidget* trailing_ = nullptr;
    platform::Subscription theme_;
};
