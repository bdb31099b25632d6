/*
 * Turns left-button presses and drags into writes of the system volume, and draws the level the
 * HUD service publishes. The two directions meet only in that service: setLevelAt() writes to it
 * without touching the child bar, and refresh() reads the level back from it. The pressed_ flag
 * ties the handlers together. A left press sets it, and release, hiding or destruction clears it,
 * whichever comes first.
 */
#include "Features/Zodiz/Music/Views/ZodizMusicVolumeBar.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/SystemServices/HoverDetectorServiceProtocol.h"
#include "Core/SystemServices/SystemHUDServiceProtocol.h"
#include "Features/Zodiz/Music/Views/MusicValueAccessible.h"
#include "Features/Zodiz/Music/ZodizMusicCardRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <QAccessible>
#include <QMouseEvent>

ZodizMusicVolumeBar::ZodizMusicVolumeBar(SystemHUDServiceProtocol& hudService,
                                         HoverDetectorServiceProtocol& hoverService, QWidget* parent)
    : QWidget(parent), hudService_(hudService), hoverService_(hoverService),
      bar_(new TavrinProgressBar(0, 4, false, std::nullopt, this)) {
    installAccessibleInterface<ZodizMusicVolumeBar, MusicValueAccessible<ZodizMusicVolumeBar>>();
    setAttribute(Qt::WA_TranslucentBackground);
    // The bar only shows; the presses are this widget's.
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString::fromStdString(loc("music.volume")));
    subscriptions_.add(hudService_.currentVolume().subscribeChanges([this](float) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { refresh(); }));
    // Draws the current level and theme colour at once, without waiting for either subscription to
    // report a change.
    refresh();
}

ZodizMusicVolumeBar::~ZodizMusicVolumeBar() {
    // Needed besides hideEvent(): once this destructor body has finished, a hide event from the
    // base class no longer reaches the override here.
    abandonPress();
}

QString ZodizMusicVolumeBar::accessibleValue() const {
    return QString::fromStdString(
        locPercent(static_cast<double>(hudService_.currentVolume().get()), LocalizationManager::appLocale()));
}

QSize ZodizMusicVolumeBar::sizeHint() const {
    return {84, static_cast<int>(barHeight)};
}

// A zero minimum width lets a layout squeeze the bar away entirely; volumeForPointer() then yields
// no level.
QSize ZodizMusicVolumeBar::minimumSizeHint() const {
    return {0, static_cast<int>(barHeight)};
}

void ZodizMusicVolumeBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    bar_->setGeometry(rect());
}

void ZodizMusicVolumeBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // A plain click already sets the level, without any movement: x = 21 on a bar 84 wide gives
    // 0.25.
    setLevelAt(event->position().x());
    event->accept();
}

void ZodizMusicVolumeBar::mouseMoveEvent(QMouseEvent* event) {
    // Filters out drags begun with another button. During a left drag Qt keeps sending moves from
    // outside the widget, so x may be negative or beyond the width.
    if (!pressed_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    setLevelAt(event->position().x());
    event->accept();
}

void ZodizMusicVolumeBar::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of another button in the middle of a left drag goes to the base class and leaves
    // the drag running.
    if (!pressed_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    // The last change stands; the release only lets the notch close again a
    // moment later. The detector keeps that delay, not this bar, which may
    // be gone by then.
    hoverService_.releaseDraggingSlider(ZodizMusicCardRules::kSliderReleaseDelay);
    event->accept();
}

void ZodizMusicVolumeBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    abandonPress();
}

// The flag is cleared before the detector is called, so a bar hidden while pressed and then
// destroyed asks for the release once, not twice.
void ZodizMusicVolumeBar::abandonPress() {
    if (!pressed_) {
        return;
    }
    // Taken away under the pointer (the player quit, the inline row closed):
    // no release will come, so let the notch go as a release would.
    pressed_ = false;
    hoverService_.releaseDraggingSlider(ZodizMusicCardRules::kSliderReleaseDelay);
}

void ZodizMusicVolumeBar::setLevelAt(double x) {
    // Set before the width check, so even a press that yields no level marks the drag; the end of
    // the press releases it either way.
    hoverService_.isDraggingSlider().set(true);
    if (const auto level = ZodizMusicCardRules::volumeForPointer(x, width())) {
        hudService_.setSystemVolume(*level);
    }
}

void ZodizMusicVolumeBar::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    bar_->setValue(static_cast<double>(hudService_.currentVolume().get()));
    bar_->setOverrideColor(toQColor(theme.textSecondary()));
    // The event is built only while an accessibility client is active, and carries the same text
    // that accessibleValue() returns.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, accessibleValue());
        QAccessible::updateAccessibility(&changed);
    }
}
