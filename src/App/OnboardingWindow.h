#pragma once

#include "App/WindowContentSlot.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class NativeWindows;
class QPainter;
class QPalette;

// The onboarding window: frameless, of one fixed size, dragged by its
// background. The user cannot close it from the window manager; only its
// content ends it, through closeFromContent(). With no frame it must still
// stand out from what lies under it: where a compositor blends translucent
// windows it is surrounded by a soft shadow, drawn in a transparent margin
// around the content; elsewhere it is painted opaque in the window colour
// with a one-pixel separator line at its edge. Main thread only.
class OnboardingWindow final : public QWidget {
    Q_OBJECT

public:
    // The content's size; the shadow's margin comes on top of it.
    static constexpr QSize kSize{660, 580};
    // How far the shadow reaches beyond the content.
    static constexpr int kShadowReach = 24;
    // How far it falls below the content, as if lit from above.
    static constexpr int kShadowDrop = 6;
    // The corners of the content's card over a compositor; the shadow
    // follows them.
    static constexpr double kCornerRadius = 20;

    OnboardingWindow(const NativeWindows& native, bool translucent, QWidget* parent = nullptr);

    void setContent(std::unique_ptr<QWidget> content);
    void removeContent();
    QWidget* content() const { return content_.get(); }

    // Closes the window; the window manager's close requests are refused.
    void closeFromContent();
    bool isTranslucent() const { return translucent_; }

    // What lies around the content inside the widget: the shadow's margin,
    // or nothing when there is no shadow.
    QMargins shadowMargins() const;
    // The content's area inside the widget.
    QRect contentRect() const { return rect().marginsRemoved(shadowMargins()); }
    // Where the window takes the pointer: the card over a compositor (the
    // shadow and the corners outside the card let presses through), the
    // whole window otherwise.
    QRegion inputRegion() const;

    // The shadow around `content`, within `margins` of it; nothing is drawn
    // on the content itself.
    static void paintShadow(QPainter& painter, const QRect& content, const QMargins& margins);
    // The separator line: the text colour faded well into the window colour,
    // so it shows against light and dark windows underneath alike.
    static QColor separatorColor(const QPalette& palette);

    // Runs just before the window hides on close.
    std::function<void()> onWillClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const NativeWindows& native_;
    WindowContentSlot content_;
    // The separator line over the content, only without a compositor.
    QWidget* edge_ = nullptr;
    bool translucent_;
    bool closing_ = false;
    // The shadow, drawn once: the window's size never changes, and every
    // repaint of a child repaints a translucent window too.
    QImage shadow_;
    // Where a press on the ground was, until the pointer has gone far enough
    // for a move to start.
    std::optional<QPoint> pressPoint_;
    // Where the pointer grabbed the window, for desktops that cannot move it themselves.
    std::optional<QPoint> dragOffset_;
};
