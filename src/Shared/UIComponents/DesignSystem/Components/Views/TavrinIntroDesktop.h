#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/TavrinIntroStageStyle.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/Views/CachedPicture.h"

#include <QWidget>

#include <functional>

class QPainter;
class QRegion;
class TavrinIntroZodiz;

// The miniature desktop an intro film plays on: a wallpaper wash from the
// accent to the window colour, a menu bar of placeholders with, when asked,
// the resting notch in its middle, and the caller's content over all of it
// from the top-left corner (the content leaves the menu bar free itself if
// it must). The whole is clipped to a rounded rectangle with a hairline
// border. It fills whatever size it is given.
//
// The content is drawn as a picture, never shown as a widget of its own, so
// nothing on the desktop takes the pointer, the focus or a screen reader's
// attention. Wallpaper and menu bar are painted once per theme and size and
// then copied. Main thread only.
class TavrinIntroDesktop final : public QWidget {
    Q_OBJECT

public:
    static constexpr double menuBarHeight = TavrinIntroStageStyle::menuBarHeight;
    // Draws content in the desktop's coordinates over the part `exposed`.
    using ContentPainter = std::function<void(QPainter& painter, const QRegion& exposed)>;

    // The notch in the shared theme resolver's notch theme. Takes ownership
    // of `content`, which may be null.
    explicit TavrinIntroDesktop(bool showsZodiz, QWidget* content = nullptr, QWidget* parent = nullptr);
    // The same over an explicit notch theme, which must outlive the desktop.
    TavrinIntroDesktop(platform::Published<TavrinTheme>& zodizThemes, bool showsZodiz, QWidget* content,
                       QWidget* parent = nullptr);
    ~TavrinIntroDesktop() override;

    bool showsZodiz() const { return showsZodiz_; }
    void setShowsZodiz(bool showsZodiz);
    QWidget* content() const { return content_; }
    // Content drawn by a function instead of (over) a widget: what a film
    // stage uses, since its picture changes every second.
    void setContentPainter(ContentPainter paint);
    // The resting notch (hidden: drawn as a picture).
    TavrinIntroZodiz* zodiz() const { return zodiz_; }
    // How often wallpaper and menu bar were painted rather than copied.
    int backdropPaintCount() const { return backdrop_.paintCount(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void paintBackdrop(QPainter& painter, const TavrinTheme& theme) const;

    bool showsZodiz_;
    QWidget* content_ = nullptr;
    TavrinIntroZodiz* zodiz_ = nullptr;
    platform::Published<TavrinTheme>& zodizThemes_;
    ContentPainter paintContent_;
    CachedPicture backdrop_;
    platform::SubscriptionSet subscriptions_;
};
