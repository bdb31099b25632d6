/*
 * Lays out the home page's top row and keeps it in step with the values it is fed. The page pushes
 * the hour, module count and free disk space through setters that skip unchanged values, while the
 * caffeine service's publisher triggers applyKeepAwake. Clicks go out to the action center and
 * change nothing here directly; the chip, cup, toggle and button follow when the service publishes
 * its new state. The keep-awake box is a custom-painted button with its own accessible interface,
 * both local to this source.
 */
#include "Features/MainWindow/Views/Home/HubHomeHeader.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/TavrinActionCenter.h"
#include "Core/SystemServices/CaffeineHardwareService.h"
#include "Features/MainWindow/Models/HubHomeText.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/PlainText.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// The keep-awake switch: the whole rounded box is the one button, and the
// toggle inside only shows the state.
class KeepAwakeButton final : public ControlButton {
    Q_OBJECT

public:
    static constexpr double kRadius = 10;
    static constexpr int kHeight = 32;

    explicit KeepAwakeButton(QWidget* parent);

    bool isActive() const { return isActive_; }
    // Stores the state and its text before sending the event, since an assistive client may read
    // both back while handling it. The event names the selected flag, the one KeepAwakeAccessible
    // takes from isActive.
    void setActive(bool active) {
        isActive_ = active;
        value_ = qText(loc(active ? "widgets.caffeine.activeStatus" : "widgets.caffeine.inactiveStatus"));
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(this, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    QString value() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override {
        // The radius matches the one in paintEvent, so a click in a corner outside the painted
        // outline misses.
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        return box.contains(QPointF(pos));
    }

private:
    bool isActive_ = false;
    QString value_;
};

// Read as a button with the keep-awake state as its value, selected while on.
class KeepAwakeAccessible final : public QAccessibleWidget {
public:
    explicit KeepAwakeAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return button()->value();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        // Starts from the base state so that flags such as focused or disabled survive, then sets
        // the selected flag on top.
        QAccessible::State state = QAccessibleWidget::state();
        state.selected = button()->isActive();
        return state;
    }

private:
    // The cast holds because this interface is installed by KeepAwakeButton's constructor alone,
    // so widget() is a KeepAwakeButton.
    KeepAwakeButton* button() const { return static_cast<KeepAwakeButton*>(widget()); }
};

KeepAwakeButton::KeepAwakeButton(QWidget* parent) : ControlButton(parent) {
    installAccessibleInterface<KeepAwakeButton, KeepAwakeAccessible>();
    setObjectName(QStringLiteral("hubHomeKeepAwake"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KeepAwakeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // A 1-wide pen is centred on its path; the half-pixel inset keeps the whole line inside the
    // widget instead of clipping its outer half.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()), 1));
    painter.setBrush(toQColor(theme.control()));
    painter.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace

HubHomeHeader::HubHomeHeader(CaffeineHardwareService& caffeine, TavrinActionCenter& actions, QWidget* parent)
    : QWidget(parent), caffeine_(caffeine), actions_(actions) {
    setObjectName(QStringLiteral("hubHomeHeader"));
    const TavrinTheme theme = ViewEnvironment::theme(this);

    // Created without a parent, like the chip and the status line; the layouts adopt them once the
    // outer row is installed on this widget.
    greeting_ = new PlainTextBlock({}, TavrinTextStyle::title1, theme.textPrimary());
    greeting_->setObjectName(QStringLiteral("hubHomeGreeting"));
    greeting_->setLineLimit(1);
    chip_ = new TavrinBadge(qText(loc("hub.home.awakeChip")), TavrinBadge::Kind::accent,
                            QStringLiteral("cup.and.saucer.fill"));
    chip_->setObjectName(QStringLiteral("hubHomeAwakeChip"));
    status_ = new PlainTextBlock({}, TavrinTextStyle::body, theme.textSecondary());
    status_->setObjectName(QStringLiteral("hubHomeStatus"));
    status_->setLineLimit(1);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    titleRow->addWidget(greeting_, 0, Qt::AlignVCenter);
    titleRow->addWidget(chip_, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    texts->addLayout(titleRow);
    texts->addWidget(status_);

    auto* keepAwake = new KeepAwakeButton(this);
    keepAwake_ = keepAwake;
    cup_ = new SymbolImage(QStringLiteral("cup.and.saucer"), keepAwake);
    cup_->setPointSize(12);
    keepAwakeTitle_ = new PlainTextBlock(qText(loc("widgets.caffeine.title")), TavrinTextStyle::bodyMedium,
                                         theme.textPrimary());
    keepAwakeTitle_->setLineLimit(1);
    toggle_ = new TavrinToggle(false, loc("widgets.caffeine.title"), keepAwake);
    // Only the box takes the pointer and the focus: a click on the switch
    // is a click on the button, so it toggles exactly once.
    toggle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    toggle_->setFocusPolicy(Qt::NoFocus);
    cup_->setAttribute(Qt::WA_TransparentForMouseEvents);
    keepAwakeTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* keepAwakeRow = new QHBoxLayout(keepAwake);
    keepAwakeRow->setContentsMargins(12, 0, 8, 0);
    keepAwakeRow->setSpacing(8);
    keepAwakeRow->addWidget(cup_, 0, Qt::AlignVCenter);
    keepAwakeRow->addWidget(keepAwakeTitle_, 0, Qt::AlignVCenter);
    keepAwakeRow->addWidget(toggle_, 0, Qt::AlignVCenter);
    // The title's width is pinned first, because the next line freezes the box at the row's size
    // hint, which includes the title.
    keepAwakeTitle_->setFixedWidth(keepAwakeTitle_->naturalWidth());
    keepAwake->setFixedWidth(keepAwakeRow->sizeHint().width());
    keepAwake->setToolTip(plainToolTip(qText(loc("widgets.caffeine.help"))));
    keepAwake->setText(qText(loc("widgets.caffeine.title")));
    keepAwake->setAccessibleDescription(qText(loc("widgets.caffeine.help")));
    // The result is dropped because the outcome arrives through the service: an action that
    // changes nothing leaves the toggle and the chip as they were.
    connect(keepAwake, &QAbstractButton::clicked, this,
            [this] { (void)actions_.perform(TavrinAction::toggleCaffeine()); });

    lock_ =
        new TavrinSecondaryButton(qText(loc("hub.home.lock")), QStringLiteral("lock"), false, false,
                                  std::nullopt, [this] { (void)actions_.perform(TavrinAction::lockMac()); });
    lock_->setObjectName(QStringLiteral("hubHomeLock"));
    lock_->setToolTip(plainToolTip(qText(loc("widgets.lock.secureDesc"))));
    lock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    row->addSpacing(12);
    row->addWidget(keepAwake_, 0, Qt::AlignVCenter);
    row->addWidget(lock_, 0, Qt::AlignVCenter);

    // The value handed to the callback is ignored and applyKeepAwake reads the publisher instead,
    // so construction, theme changes and state changes share one path. This relies on get()
    // already returning the new value when subscribers run.
    keepAwakeSubscription_ =
        caffeine_.isKeepAwakeActive().subscribeChanges([this](bool) { applyKeepAwake(); });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    // A midday greeting stands in until the page sets the real hour. hour_ is still empty here, so
    // even this first call passes the check in setHour.
    setHour(12);
    refreshStatus();
    // Must come after the layouts have given the chip a parent: setVisible(true) on a parentless
    // widget would open it as a window of its own.
    applyKeepAwake();
}

HubHomeHeader::~HubHomeHeader() = default;

void HubHomeHeader::setActiveCount(int count) {
    if (count != activeCount_) {
        activeCount_ = count;
        refreshStatus();
    }
}

void HubHomeHeader::setFreeDiskGB(std::optional<double> gigabytes) {
    // Two empty optionals compare equal and an empty one differs from a number, so losing the
    // reading redraws the line once, while a reading that stays absent does not.
    if (gigabytes != freeDiskGB_) {
        freeDiskGB_ = gigabytes;
        refreshStatus();
    }
}

void HubHomeHeader::setHour(int hour) {
    if (hour_ != hour) {
        hour_ = hour;
        greeting_->setText(qText(HubHomeText::greeting(hour)));
    }
}

QString HubHomeHeader::greetingText() const {
    return greeting_->text();
}

QString HubHomeHeader::statusText() const {
    return status_->text();
}

bool HubHomeHeader::showsAwakeChip() const {
    // isHidden reports the chip's own flag; isVisible would also be false while the header or its
    // window is not on screen.
    return !chip_->isHidden();
}

void HubHomeHeader::refreshStatus() {
    // The line is composed afresh from both stored values, so either setter can call this without
    // knowing about the other.
    status_->setText(
        qText(HubHomeText::statusLine(activeCount_, freeDiskGB_, LocalizationManager::appLocale())));
}

void HubHomeHeader::applyKeepAwake() {
    const bool active = caffeine_.isKeepAwakeActive().get();
    const TavrinTheme theme = ViewEnvironment::theme(this);
    chip_->setVisible(active);
    cup_->setColor(toQColor(active ? theme.accentText() : theme.textSecondary()));
    toggle_->setIsOn(active);
    // The member is typed as a plain QWidget because KeepAwakeButton is local to this source; the
    // constructor assigns nothing else to it, which makes the cast valid.
    static_cast<KeepAwakeButton*>(keepAwake_)->setActive(active);
}

void HubHomeHeader::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    greeting_->setColor(theme.textPrimary());
    status_->setColor(theme.textSecondary());
    keepAwakeTitle_->setColor(theme.textPrimary());
    // The cup's colour depends on theme and state together, so it is recoloured there. The box's
    // fill and outline are painted, not stored, and need the update() that follows.
    applyKeepAwake();
    keepAwake_->update();
}

#include "HubHomeHeader.moc"
