#pragma once

#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FrameClock;
class HubIntroScene;
class HubIntroStepDot;
class PermissionManagerProtocol;
class PlainTextBlock;
class SymbolImage;
class TavrinEyebrow;
class TavrinIconButton;
class TavrinIconTile;
class TavrinPrimaryButton;
class TavrinSecondaryButton;
class TavrinTextButton;

// A module's three-step introduction, laid over the whole hub window: a dim
// backdrop and, centred on it, a card with the module's film, the step's
// title and text, the permission the module needs and a footer to step
// through. Every way of closing it (the close button, Skip, Get started, a
// click beside the card, Escape) runs `onDismiss`; Return does what the
// footer's main button does. Tab goes round the card's own controls only.
// Main thread only; `permissions` (may be null: notifications then count as
// not granted) must outlive the sheet.
class HubIntroSheet final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCardWidth = 760;
    static constexpr int kCardPadding = 12;
    static constexpr int kStageWidth = 736;
    static constexpr int kStageHeight = 340;
    static constexpr double kCornerRadius = 18;
    static constexpr int kLastStep = 2;

    // The step `go` moves to for a wanted one.
    static int clampedStep(int step) { return step < 0 ? 0 : (step > kLastStep ? kLastStep : step); }
    // Whether the permission line offers to allow notifications.
    static bool offersNotifications(TavrinModuleID module, int step, bool notificationsGranted);

    HubIntroSheet(TavrinModuleID module, int startStep, std::function<void()> onDismiss,
                  PermissionManagerProtocol* permissions, QWidget* parent = nullptr);
    ~HubIntroSheet() override;

    TavrinModuleID module() const { return module_; }
    int step() const { return step_; }
    // Another module in the same sheet: from its first step, at once. The
    // module already shown keeps its step.
    void setModule(TavrinModuleID module);
    // Moves to `step`, kept to the three there are; the new title fades in
    // along the standard motion (its short plain ease under reduce motion).
    void go(int step);
    // Whether the title is still fading in: the only time the sheet asks
    // for frames of its own.
    bool isFading() const { return fade_.has_value(); }

    QWidget* card() const { return card_; }
    HubIntroScene* stage() const { return stage_; }
    PlainTextBlock* titleBlock() const { return title_; }
    PlainTextBlock* textBlock() const { return text_; }
    PlainTextBlock* permissionBlock() const { return permission_; }
    TavrinEyebrow* eyebrow() const { return eyebrow_; }
    TavrinIconButton* closeButton() const { return close_; }
    // Skip on the first step, Back on the others.
    TavrinTextButton* backButton() const { return back_; }
    // Next, or Get started on the last step.
    TavrinPrimaryButton* nextButton() const { return next_; }
    // While offered, else null.
    TavrinSecondaryButton* allowNotificationsButton() const { return allow_; }
    const std::vector<HubIntroStepDot*>& dots() const { return dots_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showStep();
    void showPermission();
    void applyTheme();
    void showTitleColor();
    void place();
    void finish();
    void advance();
    void paintCard(QPainter& painter) const;

    TavrinModuleID module_;
    int step_;
    std::function<void()> onDismiss_;
    PermissionManagerProtocol* permissions_;

    QWidget* card_ = nullptr;
    QWidget* preview_ = nullptr;
    HubIntroScene* stage_ = nullptr;
    QWidget* badge_ = nullptr;
    PlainTextBlock* badgeText_ = nullptr;
    QWidget* closeDisc_ = nullptr;
    TavrinIconButton* close_ = nullptr;
    TavrinIconTile* icon_ = nullptr;
    TavrinEyebrow* eyebrow_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    PlainTextBlock* text_ = nullptr;
    SymbolImage* lock_ = nullptr;
    PlainTextBlock* permission_ = nullptr;
    QWidget* permissionRow_ = nullptr;
    TavrinSecondaryButton* allow_ = nullptr;
    std::vector<HubIntroStepDot*> dots_;
    TavrinTextButton* back_ = nullptr;
    TavrinPrimaryButton* next_ = nullptr;
    std::unique_ptr<FrameClock> clock_;
    TavrinAnimatedValue titleOpacity_{1, 1, 0, TavrinMotion::standard()};
    std::optional<platform::Subscription> fade_;
    QImage shadow_;
    QSize shadowFor_;
    QColor shadowColor_;
    platform::Subscription environment_;
    platform::Subscription grants_;
};
