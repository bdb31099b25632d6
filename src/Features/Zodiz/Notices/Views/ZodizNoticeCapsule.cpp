#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"

#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QMargins>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Style = ZodizNoticeStyle;

ZodizNoticeCapsule::ZodizNoticeCapsule(ZodizNotice notice, ZodizNoticeCenterProtocol& center, QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)),
      text_(new PlainTextBlock(QString::fromStdString(notice_.text), Style::textStyle, {}, this)) {
    setObjectName(QStringLiteral("zodizNoticeCapsule"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    text_->setLineLimit(1);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (notice_.action) {
        button_ = new ZodizNoticeButton(*notice_.action, center, this);
    }
    // A plain pill is only something to read: the notch beneath keeps the pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents, !Style::capsuleTakesPointer(notice_.action.has_value()));
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        place();
        update();
    });
    place();
}

ZodizNoticeCapsule::~ZodizNoticeCapsule() = default;

namespace {

// How far the shadow reaches past the pill: its blur all round, moved down by its offset.
QMargins shadowReach() {
    const auto whole = [](double length) { return static_cast<int>(std::ceil(length)); };
    return {whole(Style::shadowBlur), whole(Style::shadowBlur - Style::shadowOffsetY),
            whole(Style::shadowBlur), whole(Style::shadowBlur + Style::shadowOffsetY)};
}

} // namespace

// Everything in the pill but the text.
double ZodizNoticeCapsule::chromeWidth() const {
    const bool hasButton = button_ != nullptr;
    const double button = hasButton ? Style::capsuleSpacing + button_->sizeHint().width() : 0;
    return Style::capsuleLeadingPadding + button + Style::capsuleTrailingPadding(hasButton);
}

int ZodizNoticeCapsule::pillHeight() const {
    const double text = text_->heightForWidth(std::max(1, text_->naturalWidth()));
    const double button = button_ != nullptr ? Style::buttonHeight : 0.0;
    return static_cast<int>(std::ceil(std::max(text, button) + 2 * Style::capsuleVerticalPadding));
}

QSize ZodizNoticeCapsule::sizeHint() const {
    const QSize pill(static_cast<int>(std::ceil(chromeWidth() + text_->naturalWidth())), pillHeight());
    return pill.grownBy(shadowReach());
}

QSize ZodizNoticeCapsule::minimumSizeHint() const {
    return QSize(static_cast<int>(std::ceil(chromeWidth())), pillHeight()).grownBy(shadowReach());
}

QRect ZodizNoticeCapsule::frameIn(const QRect& area) const {
    const int room = std::max(0, area.width() - static_cast<int>(2 * Style::capsuleOuterHorizontalPadding));
    // The text gives way first, then the pill is as wide as its content.
    const int width = std::min(room, sizeHint().shrunkBy(shadowReach()).width());
    const int height = pillHeight();
    const QRect pill(area.left() + (area.width() - width) / 2,
                     area.top() + area.height() - static_cast<int>(Style::capsuleOuterBottomPadding) - height,
                     width, height);
    return pill.marginsAdded(shadowReach());
}

QRectF ZodizNoticeCapsule::pillRect() const {
    const QRect inside = rect().marginsRemoved(shadowReach());
    return {QPointF(inside.topLeft()), QSizeF(std::max(0, inside.width()), std::max(0, inside.height()))};
}

QString ZodizNoticeCapsule::shownText() const {
    const auto lines = text_->lines(text_->width());
    return lines.isEmpty() ? QString() : lines.front();
}

void ZodizNoticeCapsule::place() {
    const auto look = Style::capsuleLook(ViewEnvironment::theme(this));
    text_->setColor(look.text);
    const QRectF pill = pillRect();
    const double centreY = pill.center().y();
    double textRight = pill.right() - Style::capsuleTrailingPadding(button_ != nullptr);
    if (button_ != nullptr) {
        const QSize hint = button_->sizeHint();
        const double x = textRight - hint.width();
        button_->setGeometry(static_cast<int>(std::lround(x)),
                             static_cast<int>(std::lround(centreY - hint.height() / 2.0)), hint.width(),
                             hint.height());
        textRight = x - Style::capsuleSpacing;
    }
    const double textX = pill.left() + Style::capsuleLeadingPadding;
    const int textWidth = std::max(0, static_cast<int>(std::floor(textRight - textX)));
    const int textHeight = text_->heightForWidth(std::max(textWidth, 1));
    text_->setGeometry(static_cast<int>(std::lround(textX)),
                       static_cast<int>(std::lround(centreY - textHeight / 2.0)), textWidth, textHeight);
}

void ZodizNoticeCapsule::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZodizNoticeCapsule::paintEvent(QPaintEvent*) {
    const auto look = Style::capsuleLook(ViewEnvironment::theme(this));
    const QRectF pill = pillRect();
    const double radius = pill.height() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ControlPainting::softShadow(painter, pill, radius, toQColor(look.shadow), Style::shadowBlur,
                                Style::shadowOffsetY);
    ControlPainting::fillOutlined(painter, pill, radius, toQColor(look.fill), Style::capsuleBorderWidth,
                                  toQColor(look.border));
}
