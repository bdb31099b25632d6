/*
 * Draws a selectable row with its title on the left and a sample progress bar on the right, and
 * passes clicks to the action given at construction. A click leaves the selection alone: the owner
 * answers with setSelected(). Selection and theme changes both end in applyLook(), which restyles
 * the two children, places them again and asks for a repaint, while a plain resize only runs
 * place(). The border is not stored but worked out from isSelected_ and the theme.
 */
#include "Features/Settings/Views/Sections/AppearanceProgressOption.h"

#include "Features/Settings/AppearanceSettingsCards.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/SelectableButtonAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinProgressBar.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr double kSpacing = 12;
constexpr double kMinimumGap = 8;
constexpr double kBarHeight = 4;

} // namespace

AppearanceProgressOption::AppearanceProgressOption(TavrinProgressStyle style, const QString& title,
                                                   std::function<void()> action, QWidget* parent)
    : ControlButton(parent), style_(style),
      title_(new PlainTextBlock(title, TavrinTextStyle::body, {}, this)),
      preview_(new TavrinProgressBar(kPreviewValue, kBarHeight, false, std::nullopt, this)) {
    installAccessibleInterface<
        AppearanceProgressOption,
        SelectableButtonAccessible<AppearanceProgressOption, &AppearanceProgressOption::title>>();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);
    setText(title);
    title_->setLineLimit(1);
    // The row, not its pieces, takes the pointer: a click on the title or the bar is a click on the row.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(kHeight));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0U) {
            applyLook();
        }
    });
    // The title was built without a colour and the bar without its preview theme, so both get
    // their look here, before the row is first shown.
    applyLook();
}

AppearanceProgressOption::~AppearanceProgressOption() = default;

QString AppearanceProgressOption::title() const {
    return title_->text();
}

void AppearanceProgressOption::setSelected(bool isSelected) {
    if (isSelected == isSelected_) {
        return;
    }
    isSelected_ = isSelected;
    applyLook();
    // The event is built only while an assistive tool is listening. It names the changed flag
    // alone, so isSelected_ must already hold the new value.
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

double AppearanceProgressOption::borderWidth() const {
    return isSelected_ ? 2 : 1;
}

TavrinRGB AppearanceProgressOption::borderColor() const {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    // hairline() is already the strong line under increased contrast.
    return isSelected_ ? theme.accent() : theme.hairline();
}

void AppearanceProgressOption::applyLook() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    title_->setTextStyle(isSelected_ ? TavrinTextStyle::bodyStrong : TavrinTextStyle::body);
    title_->setColor(isSelected_ ? theme.textPrimary() : theme.textSecondary());
    // The bar shows this style in the current player colours, whatever the setting holds.
    ViewEnvironment::setTheme(preview_, AppearanceSettingsCards::progressPreviewTheme(theme, style_),
                              TavrinAccentRole::artwork);
    // The strong style can change the title's natural width, on which both sizeHint() and place()
    // depend. The hint is therefore renewed and the children are placed only after the style is
    // set.
    updateGeometry();
    place();
    update();
}

// The width at which the title is shown in full. A title 80 wide gives 2 * 14 + 80 + 12 + 8 + 120
// = 248.
QSize AppearanceProgressOption::sizeHint() const {
    const double width = 2 * kPadding + title_->naturalWidth() + kSpacing + kMinimumGap + kPreviewWidth;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

QSize AppearanceProgressOption::minimumSizeHint() const {
    return sizeHint();
}

// The bar keeps its full width at the right edge and the title gives way. In a row 228 wide, 228 -
// 28 - 12 - 8 - 120 leaves 60, so a title of 80 is cut to 60 and the bar starts at 94. Below 168
// the remainder is negative, and the title gets width 0 instead. The title's height is taken at
// its natural width, so squeezing does not change it.
void AppearanceProgressOption::place() {
    const int titleHeight = title_->heightForWidth(title_->naturalWidth());
    const int titleWidth =
        std::max(0, std::min(title_->naturalWidth(), static_cast<int>(width() - 2 * kPadding - kSpacing -
                                                                      kMinimumGap - kPreviewWidth)));
    title_->setGeometry(static_cast<int>(kPadding), (height() - titleHeight) / 2, titleWidth, titleHeight);
    const int barHeight = preview_->sizeHint().height();
    preview_->setGeometry(static_cast<int>(width() - kPadding - kPreviewWidth), (height() - barHeight) / 2,
                          static_cast<int>(kPreviewWidth), barHeight);
}

void AppearanceProgressOption::resizeEvent(QResizeEvent* event) {
    ControlButton::resizeEvent(event);
    place();
}

void AppearanceProgressOption::paintEvent(QPaintEvent*) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the background, border and focus ring are drawn here. The title and the bar are child
    // widgets and paint themselves on top.
    const QRectF shape(rect());
    ControlPainting::fillOutlined(painter, shape, kRadius, toQColor(theme.control()), borderWidth(),
                                  toQColor(borderColor()));
    if (hasKeyboardFocus()) {
        ControlPainting::focusRing(painter, shape, kRadius, theme);
    }
}
