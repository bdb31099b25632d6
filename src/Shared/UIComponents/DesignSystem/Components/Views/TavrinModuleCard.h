#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinRGB.h"

#include <QWidget>
#include <functional>
#include <optional>

class OutlineOverlay;
class PlainTextBlock;
class TavrinIconButton;
class TavrinModuleIcon;

// The frame of a module's tile on the hub's home page: a header row (a
// 32-point module icon, the title over an optional status line, and an open
// button at the trailing edge when there is something to open) above the
// module's own content, which takes all the room left. A hero tile has wider
// padding; an optional glow washes colour in from the top-leading corner.
// The card itself reacts to nothing: only the button and the content do. It
// does not clip its content to its rounded shape. Main thread only.
class TavrinModuleCard final : public QWidget {
    Q_OBJECT

public:
    using Action = std::function<void()>;

    struct Options final {
        std::optional<QString> status;
        bool isLive = false;
        bool isHero = false;
        std::optional<TavrinRGB> glow;
        // The open button's tool tip and accessible name; the title when absent.
        std::optional<QString> openLabel;
        // The open button is there only when this is set.
        Action onOpen;
    };

    // `title` and `status` are shown verbatim (callers pass localized text).
    // The card takes ownership of `content` (which may be null).
    TavrinModuleCard(const QString& systemImage, const QString& title, Options options, QWidget* content,
                     QWidget* parent = nullptr);
    ~TavrinModuleCard() override;

    QString title() const;
    std::optional<QString> status() const;
    void setStatus(const std::optional<QString>& status);
    bool isLive() const;
    void setLive(bool isLive);
    bool isHero() const { return options_.isHero; }
    std::optional<TavrinRGB> glow() const { return options_.glow; }
    void setGlow(std::optional<TavrinRGB> glow);

    TavrinModuleIcon* icon() const { return icon_; }
    PlainTextBlock* titleBlock() const { return title_; }
    PlainTextBlock* statusBlock() const { return status_; }
    // Null without `onOpen`.
    TavrinIconButton* openButton() const { return openButton_; }
    QWidget* content() const { return content_; }
    double padding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Header final {
        int height = 0;
        int columnWidth = 0;
        int columnHeight = 0;
    };
    Header header(int width) const;
    void applyEnvironment();
    void place();
    int headerFixedWidth() const;

    Options options_;
    TavrinModuleIcon* icon_;
    QWidget* column_;
    PlainTextBlock* title_;
    PlainTextBlock* status_;
    TavrinIconButton* openButton_;
    QWidget* content_;
    OutlineOverlay* outline_;
    platform::Subscription environment_;
};
