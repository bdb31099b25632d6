/*
 * Creates the children both notice forms share and runs the subclass's place() again on each
 * resize and environment change. Text and button have this widget as their Qt parent, which
 * deletes them.
 */
#include "Features/Zodiz/Notices/Views/ZodizNoticeWidgetBase.h"

#include "Features/Zodiz/Notices/Views/ZodizNoticeButton.h"
#include "Features/Zodiz/Notices/ZodizNoticeStyle.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

// text_ reads notice_ and not the moved-from parameter, so notice_ must stay declared before it.
ZodizNoticeWidgetBase::ZodizNoticeWidgetBase(ZodizNotice notice, ZodizNoticeCenterProtocol& center,
                                             QWidget* parent)
    : QWidget(parent), notice_(std::move(notice)),
      text_(new PlainTextBlock(QString::fromStdString(notice_.text), ZodizNoticeStyle::textStyle, {}, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (notice_.action) {
        button_ = new ZodizNoticeButton(*notice_.action, center, this);
    }
    // Nothing changes the environment while the subclass is still being built.
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        place();
        // A theme change may move nothing, so the repaint is asked for separately.
        update();
    });
}

ZodizNoticeWidgetBase::~ZodizNoticeWidgetBase() = default;

void ZodizNoticeWidgetBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}
