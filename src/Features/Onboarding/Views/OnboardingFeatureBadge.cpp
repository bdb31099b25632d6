/*
 * Lays out an icon and a one-line title in a row and paints the capsule behind them from the
 * theme. Colours arrive by two paths: the title's is pushed into it by a closure run at
 * construction and on environment changes, while the capsule's are read afresh in each paint,
 * which that closure requests.
 */
#include "Features/Onboarding/Views/OnboardingFeatureBadge.h"

#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinModuleIcon.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr int kHeight = 38;
constexpr double kIcon = 26;
} // namespace

OnboardingFeatureBadge::OnboardingFeatureBadge(const QString& symbol, const QString& title, QWidget* parent)
    : QWidget(parent), icon_(new TavrinModuleIcon(symbol, true, kIcon, this)),
      title_(new PlainTextBlock(title, TavrinTextStyle::bodyStrong, {}, this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title_->setLineLimit(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 12, 0);
    row->setSpacing(8);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    const auto restyle = [this] {
        title_->setColor(ViewEnvironment::theme(this).textPrimary());
        update();
    };
    restyle();
    environment_ = ViewEnvironment::subscribe(this, [restyle](ViewEnvironment::Changes) { restyle(); });
}

OnboardingFeatureBadge::~OnboardingFeatureBadge() = default;

QString OnboardingFeatureBadge::title() const {
    return title_->text();
}

void OnboardingFeatureBadge::setTitle(const QString& title) {
    title_->setText(title);
    // The size policy is Fixed, so the width follows the size hint; the parent's layout has to be
    // told that a new title changed it.
    updateGeometry();
}

void OnboardingFeatureBadge::paintEvent(QPaintEvent* /*event*/) {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The 1-wide pen is centred on the path, so half a unit of inset keeps the whole stroke
    // inside. At height 38 the path is 37 high and the radius 18.5.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = capsule.height() / 2;
    painter.setPen(QPen(toQColor(theme.increaseContrast ? theme.strongLine() : theme.hairline()), 1.0));
    painter.setBrush(toQColor(theme.control()));
    painter.drawRoundedRect(capsule, radius, radius);
}
