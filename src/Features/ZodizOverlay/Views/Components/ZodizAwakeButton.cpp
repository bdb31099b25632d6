/*
 * Wraps an icon button and keeps its face in step with the keep-awake service. A click goes out
 * through the action callback, and the button changes only when the service reports back; menu
 * choices call the service directly and return by the same route. Both subscriptions end in one
 * refresh that reads the service afresh, so the face does not depend on which signal came first.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizAwakeButton.h"

#include "Core/Localization/Loc.h"
#include "Core/Modules/TavrinAction.h"
#include "Core/SystemServices/CaffeineHardwareServiceProtocol.h"
#include "Features/ZodizOverlay/ViewModels/ZodizAwakeText.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/TavrinMotion.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/ViewTiming.h"

#include <QContextMenuEvent>
#include <QMenu>

// The services struct is copied, so the caller's copy may go away; the objects its references
// point to may not.
ZodizAwakeButton::ZodizAwakeButton(const ZodizQuickActionServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setAttribute(Qt::WA_TranslucentBackground);
    button_ = new TavrinIconButton(
        QStringLiteral("cup.and.saucer"), QString(), false, false, std::nullopt, std::nullopt,
        [this] {
            // The core's handler switches it on without an end, or off.
            if (services_.perform) {
                // Nothing is redrawn here: if the handler leaves the state as it was, the button
                // keeps its face.
                services_.perform(TavrinAction::toggleCaffeine());
            }
        },
        this);
    // A right click or the menu key on the focused button reaches this widget
    // as a context menu event: the button leaves it to its parent.
    subscriptions_.add(
        services_.caffeine.isKeepAwakeActive().subscribeChanges([this](bool) { refresh(true); }));
    // A moved end time alters only the texts, so it refreshes without animation; switching on or
    // off animates.
    subscriptions_.add(services_.caffeine.activeUntil().subscribe([this](const auto&) { refresh(false); }));
}

ZodizAwakeButton::~ZodizAwakeButton() = default;

void ZodizAwakeButton::refresh(bool animated) {
    const bool isOn = services_.caffeine.isKeepAwakeActive().get();
    const auto status = ZodizAwakeText::status(isOn, services_.caffeine.activeUntil().get());
    const auto face = ZodizQuickActionRules::awakeFace(isOn, status);
    button_->setSystemImage(QString::fromStdString(face.symbol));
    button_->setLabel(QString::fromStdString(face.label));
    // A screen reader says the status after the label, then how to reach the durations.
    button_->setAccessibleDescription(
        QString::fromStdString(face.status + ". " + loc("widgets.caffeine.menuHint")));
    // Stays empty for an unanimated refresh; otherwise the curve takes the reduced-motion setting
    // into account.
    std::optional<TavrinAnimationCurve> curve;
    if (animated) {
        curve = TavrinMotion::standard(ViewTiming::reducesMotion());
    }
    button_->setActive(face.isActive, curve);
}

QMenu* ZodizAwakeButton::makeMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    menu->setPalette(paletteFor(ViewEnvironment::theme(this)));
    // Read once while building, so a menu already open keeps its entries if the state changes
    // meanwhile.
    const bool isOn = services_.caffeine.isKeepAwakeActive().get();
    for (const auto& entry : ZodizQuickActionRules::awakeMenu(isOn)) {
        using Kind = ZodizQuickActionRules::AwakeMenuEntry::Kind;
        if (entry.kind == Kind::separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(entry.title));
        // The handlers capture the service and not this button, because the caller chooses the
        // menu's parent and the menu may outlive the button.
        CaffeineHardwareServiceProtocol* caffeine = &services_.caffeine;
        // Straight to the service, without the action centre: a chosen
        // duration is not the toggle the core's handler knows.
        if (entry.kind == Kind::turnOff) {
            connect(action, &QAction::triggered, menu, [caffeine] { caffeine->deactivateKeepAwake(); });
        } else {
            // Serves the timed entries and the open-ended one alike: one hour passes 3600, "until
            // off" passes no duration. The duration is copied because the entries are gone once
            // the loop ends. With the menu as context, the connection ends when the menu is
            // destroyed.
            connect(action, &QAction::triggered, menu,
                    [caffeine, duration = entry.duration] { caffeine->activateKeepAwake(duration); });
        }
    }
    return menu;
}

void ZodizAwakeButton::showMenu(const QPoint& at) {
    QMenu* menu = makeMenu(this);
    // The menu is a child of this button, so without this each opening would leave another menu
    // behind until the button itself is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(at));
}

void ZodizAwakeButton::contextMenuEvent(QContextMenuEvent* event) {
    showMenu(event->pos());
    // Accepting keeps the event from travelling on to the parent widget, which could open a menu
    // of its own.
    event->accept();
}

QSize ZodizAwakeButton::sizeHint() const {
    return button_->sizeHint();
}

void ZodizAwakeButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the child, so it has to be fitted to the widget by hand at each resize.
    button_->setGeometry(rect());
}
