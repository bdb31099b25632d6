#include "Features/Zodiz/Notices/Views/ZodizNoticeCapsule.h"

#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlPainting.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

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

double pillHeight(double textHeight, bool hasButton) {
    return std::max(textHeight, hasButton ? Style::buttonHeight : 0.0) + 2 * Style::capsuleVerticalPadding;
}

} // namespace

QSize ZodizNoticeCapsule::sizeHint() const {
    const bool hasButton = button_ != nullptr;
    const double button = hasButton ? Style::capsuleSpacing + button_->sizeHint().width() : 0;
    const double pill = Style::capsuleLeadingPadding + text_->naturalWidth() + button +
                        Style::capsuleTrailingPadding(hasButton);
    const double height = pillHeight(text_->heightForWidth(text_->naturalWidth()), hasButton) +
                          Style::capsuleOuterBottomPadding;
    return {static_cast<int>(std::ceil(pill + 2 * Style::capsuleOuterHorizontalPadding)),
            static_cast<int>(std::ceil(height))};
}

QSize ZodizNoticeCapsule::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

QRectF ZodizNoticeCapsule::pillRect() const {
    const bool hasButton = button_ != nullptr;
    const double button = hasButton ? Style::capsuleSpacing + button_->sizeHint().width() : 0;
    const double chrome = Style::capsuleLeadingPadding + button + Style::capsuleTrailingPadding(hasButton);
    const double room = std::max(0.0, width() - 2 * Style::capsuleOuterHorizontalPadding);
    // The text gives way first, then the pill is as wide as its content.
    const double textWidth = std::clamp(room - chrome, 0.0, static_cast<double>(text_->naturalWidth()));
    const double pillWidth = std::min(room, chrome + textWidth);
    const double h = pillHeight(text_->heightForWidth(std::max(1, text_->naturalWidth())), hasButton);
    const double top = std::max(0.0, height() - Style::capsuleOuterBottomPadding - h);
    return {(width() - pillWidth) / 2, top, pillWidth, h};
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
