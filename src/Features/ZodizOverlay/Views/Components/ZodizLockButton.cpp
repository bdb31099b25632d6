/*
 * Wraps an icon button that sends a lock action through the injected services and, where the
 * shared quick-action rules say so, opens the accessibility preferences instead. The label follows
 * the published permission, while a click reads the permission's value afresh.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizLockButton.h"

#include "Core/Modules/TavrinAction.h"
#include "Core/SystemServices/PermissionManagerProtocol.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"

ZodizLockButton::ZodizLockButton(const ZodizQuickActionServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setAttribute(Qt::WA_TranslucentBackground);
    button_ = new TavrinIconButton(
        QStringLiteral("lock.fill"), QString(), [this] { lock(); }, this);
    // Comes after the button is built, because the callback writes to it.
    permission_ = services_.permissions.isAccessibilityGranted().subscribe([this](bool granted) {
        button_->setLabel(QString::fromStdString(ZodizQuickActionRules::lockLabel(granted)));
    });
}

ZodizLockButton::~ZodizLockButton() = default;

void ZodizLockButton::lock() {
    // An empty `perform` counts as not locked, so the rule below is still asked and the click can
    // lead to the preferences.
    const bool didLock = services_.perform && services_.perform(TavrinAction::lockMac());
    if (ZodizQuickActionRules::lockFallsBackToPermission(
            didLock, services_.permissions.isAccessibilityGranted().get())) {
        services_.permissions.openAccessibilityPreferences();
    }
}

QSize ZodizLockButton::sizeHint() const {
    return button_->sizeHint();
}

void ZodizLockButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    button_->setGeometry(rect());
}
