/*
 * Turns the core's cleanup progress into a line of percent text and sizes itself to fit it.
 * follow() keeps only the formatted text, and sizeHint() and paintEvent() both work from that with
 * the same font. Any change of text is followed by updateGeometry(), so that the parent can make
 * or take back the room.
 */
#include "Features/ZodizOverlay/Views/Components/ZodizCleanupPercentObserver.h"

#include "Core/Localization/LocalizationManager.h"
#include "Core/Modules/TavrinContext.h"
#include "Features/ZodizOverlay/ViewModels/ZodizCleanupIndicatorRules.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Rules = ZodizCleanupIndicatorRules;

ZodizCleanupPercentObserver::ZodizCleanupPercentObserver(TavrinContext& context, QWidget* parent)
    : QWidget(parent) {
    installAccessibleInterface<ZodizCleanupPercentObserver, DecorativeAccessible>();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) {
        updateGeometry();
        update();
    });
    subscription_ = context.cleanupProgress.subscribe([this](const std::optional<double>& p) { follow(p); });
}

ZodizCleanupPercentObserver::~ZodizCleanupPercentObserver() = default;

void ZodizCleanupPercentObserver::follow(const std::optional<double>& progress) {
    if (!progress) {
        text_.clear();
        updateGeometry();
        update();
        return;
    }
    const QString text =
        QString::fromStdString(Rules::percentText(*progress, LocalizationManager::appLocale()));
    // Progress often moves by less than the text can show. Steps that format to the same text stop
    // here and cause neither a new layout nor a repaint.
    if (text != text_) {
        text_ = text;
        updateGeometry();
        update();
    }
}

QSize ZodizCleanupPercentObserver::sizeHint() const {
    if (text_.isEmpty()) {
        // Answered before measuring, because an empty text would still ask for the height of a
        // line.
        return {0, 0};
    }
    const QFontMetricsF metrics(tavrinFont(this, Rules::kPercentStyle));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
            static_cast<int>(std::ceil(metrics.height()))};
}

void ZodizCleanupPercentObserver::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(tavrinFont(this, Rules::kPercentStyle));
    painter.setPen(toQColor(ViewEnvironment::theme(this).accentText()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}
