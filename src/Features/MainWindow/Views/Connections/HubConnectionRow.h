#pragma once

#include "Core/Modules/TavrinConnectionID.h"
#include "Core/Modules/TavrinModuleID.h"
#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAnimator.h"
#include "Shared/UIComponents/DesignSystem/TavrinTheme.h"
#include "Shared/UIComponents/Views/FrameClock.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class HubConnectionPreview;
class HubIntroPresenter;
class ModuleRegistry;
class PlainTextBlock;
class QGraphicsOpacityEffect;
class QLabel;
class TavrinSecondaryButton;
class TavrinToggle;
class ZodizNoticeCenterProtocol;

// One connection on the connections page: what it is (description above
// its title, a click opens or closes the row), its switch with an on/off
// text, or, while a module it needs is off, a button that switches that
// module on; and, open, a preview beside what it does and never does. The
// row is dimmed while a module is missing. It follows the registry and
// changes in place. Main thread only.
class HubConnectionRow final : public QWidget {
    Q_OBJECT

public:
    struct Services {
        ModuleRegistry& registry;
        HubIntroPresenter& intro;
        platform::Published<TavrinTheme>& zodizThemes;
        ZodizNoticeCenterProtocol& notices;
    };

    // The services must outlive the row.
    HubConnectionRow(TavrinConnectionID connection, Services services, bool isOpen,
                     std::function<void()> toggleOpen, QWidget* parent = nullptr);
    ~HubConnectionRow() override;

    TavrinConnectionID connection() const { return connection_; }
    bool isOpen() const { return isOpen_; }
    void setOpen(bool isOpen);

    // The state shown, for tests.
    std::vector<TavrinModuleID> missing() const { return missing_; }
    bool isLive() const { return isLive_; }
    double opacity() const;
    QWidget* openButton() const { return openButton_; }
    QString descriptionText() const;
    QString titleText() const;
    // Shown only while a module is missing.
    TavrinSecondaryButton* activateButton() const { return activate_; }
    QString activateTitle() const;
    // Shown instead of the button while only modules not in this program are missing.
    PlainTextBlock* unbuiltNote() const { return unbuilt_; }
    // Shown only while both modules are on.
    TavrinToggle* toggle() const { return toggle_; }
    QString stateText() const;
    // Present only while open.
    QWidget* details() const { return details_; }
    // The details fade in on opening and out on closing (with the short
    // ease under reduce motion); a dimmed row opens and closes at once.
    bool isFading() const { return fade_.isAnimating(); }
    double detailsOpacity() const { return fade_.value(); }
    HubConnectionPreview* preview() const { return preview_; }
    QString whenText() const;
    QString neverText() const;
    bool showsOffLine() const;

private:
    void refresh();
    void applyTheme();
    void buildDetails();
    void applyDetailsTheme();
    void startFade(bool in);
    void onFrame();
    void dropLeaving();

    TavrinConnectionID connection_;
    Services services_;
    bool isOpen_;
    std::function<void()> toggleOpen_;

    std::vector<TavrinModuleID> missing_;
    bool isLive_ = false;
    QGraphicsOpacityEffect* dim_ = nullptr;
    QWidget* openButton_ = nullptr;
    PlainTextBlock* description_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    TavrinSecondaryButton* activate_ = nullptr;
    QWidget* switchBox_ = nullptr;
    PlainTextBlock* state_ = nullptr;
    PlainTextBlock* unbuilt_ = nullptr;
    TavrinToggle* toggle_ = nullptr;
    QWidget* details_ = nullptr;
    // The closed row's details while they fade out.
    QWidget* leaving_ = nullptr;
    QGraphicsOpacityEffect* fadeEffect_ = nullptr;
    FrameClock frameClock_{this};
    ControlAnimator fade_{frameClock_, 1};
    platform::Subscription frames_;
    HubConnectionPreview* preview_ = nullptr;
    PlainTextBlock* previewTitle_ = nullptr;
    QLabel* when_ = nullptr;
    QLabel* never_ = nullptr;
    PlainTextBlock* off_ = nullptr;
    platform::SubscriptionSet subscriptions_;
};
