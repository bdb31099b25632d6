/*
 * Builds the thermal card once and lets apply() fill it from two stored values, the level and
 * whether it is sensed. The setters store a changed value and call apply(), and a theme change
 * calls it too; apply() rewrites header, bar colours, sentence and spoken name together, so they
 * agree. The step names keep their texts from construction, and only their colour is renewed.
 * Their size follows their width instead: the card filters their resize events and refits the name
 * concerned.
 */
#include "Features/Monitor/Views/MonitorThermalCard.h"

#include "Core/Localization/Loc.h"
#include "Features/Monitor/ViewModels/MonitorThermalCardModel.h"
#include "Features/Monitor/Views/MonitorTextFit.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/CombinedAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinEyebrow.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPageCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kCapsuleHeight = 6;
constexpr TavrinTextStyle kStepStyle{10, TavrinFontWeight::medium, TavrinFontDesign::standard, true};
// A step name too long for its share of the row shrinks this far, then is cut.
constexpr double kStepMinimumScale = 0.8;
// Used between the capsules and between the names under them. With one gap and equal shares in
// both rows, each name stands under its capsule.
constexpr double kStepSpacing = 4;

// A name under a step: the card's sentence already says where the level
// stands, so screen readers pass the names over.
class StepName final : public PlainTextBlock {
    Q_OBJECT
public:
    StepName(const QString& text, QWidget* parent) : PlainTextBlock(text, kStepStyle, {}, parent) {
        installAccessibleInterface<StepName, DecorativeAccessible>();
    }
};

} // namespace

// The four capsules, sharing the row's width equally.
class MonitorThermalCard::LevelBar final : public QWidget {
    Q_OBJECT

public:
    explicit LevelBar(QWidget* parent) : QWidget(parent) {
        installAccessibleInterface<LevelBar, DecorativeAccessible>();
        setFixedHeight(kCapsuleHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // One fill per capsule, first step first; the number of colours decides how many capsules are
    // drawn. It is a plain field, so whoever changes it must call update() as well.
    std::vector<QColor> colors;

    std::vector<QRectF> capsules() const {
        std::vector<QRectF> rects;
        const auto count = static_cast<double>(colors.size());
        if (count == 0) {
            return rects;
        }
        // The gaps come off first and the rest is shared. Four colours on a width of 212 leave 212
        // - 12 = 200, so each capsule is 50 wide and they start at 0, 54, 108 and 162. The return
        // above keeps an empty bar from dividing by zero.
        const double each = (width() - kStepSpacing * (count - 1)) / count;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            rects.emplace_back(static_cast<double>(i) * (each + kStepSpacing), 0, each, height());
        }
        return rects;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto rects = capsules();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            QPainterPath capsule;
            capsule.addRoundedRect(rects[i], rects[i].height() / 2, rects[i].height() / 2);
            // The index is valid for both lists, because capsules() gives exactly one rectangle
            // per colour.
            painter.fillPath(capsule, colors[i]);
        }
    }
};

MonitorThermalCard::MonitorThermalCard(MonitorThermal thermal, QWidget* parent)
    : QWidget(parent), thermal_(thermal) {
    // The card answers screen readers with spokenLabel(), which returns the accessible name that
    // apply() composes.
    installAccessibleInterface<
        MonitorThermalCard,
        CombinedAccessible<MonitorThermalCard, &MonitorThermalCard::spokenLabel, QAccessible::StaticText>>();
    setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(
        new TavrinEyebrow(QString::fromStdString(loc("monitor.page.thermal")), std::nullopt, content), 0,
        Qt::AlignVCenter);
    header->addSpacing(8);
    header->addStretch(1);
    header_ = new PlainTextBlock({}, TavrinTextStyle::bodyStrong, {}, content);
    header_->setLineLimit(1);
    header->addWidget(header_, 0, Qt::AlignVCenter);
    stack->addLayout(header);

    bar_ = new LevelBar(content);
    stack->addWidget(bar_);

    auto* names = new QHBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(static_cast<int>(kStepSpacing));
    for (const auto key : MonitorThermalCardModel::stepKeys) {
        auto* name = new StepName(QString::fromStdString(loc(key)), content);
        name->setLineLimit(1);
        // With the width hint ignored and equal stretch, each name gets the same share of the row.
        // Otherwise a long name would widen its column and push the names away from their
        // capsules.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        names->addWidget(name, 1, Qt::AlignTop);
        // The width is known only after layout, and it changes with the card, so the fitting waits
        // for the name's own resize events.
        name->installEventFilter(this);
        steps_.push_back(name);
    }
    stack->addLayout(names);

    detail_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, content);
    stack->addWidget(detail_);
    stack->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinPageCard(16, content, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            apply();
        }
    });
    // Comes last, since apply() writes to the header, the bar, the step names and the sentence,
    // which must all exist by then.
    apply();
}

MonitorThermalCard::~MonitorThermalCard() = default;

void MonitorThermalCard::setThermal(MonitorThermal thermal) {
    if (thermal == thermal_) {
        return;
    }
    thermal_ = thermal;
    apply();
}

// The level is kept while nothing is sensed, and setThermal() still updates it. Once sensing
// returns, the card shows the level set last.
void MonitorThermalCard::setSensed(bool sensed) {
    if (sensed == sensed_) {
        return;
    }
    sensed_ = sensed;
    apply();
}

QString MonitorThermalCard::headerText() const {
    return header_->text();
}

QString MonitorThermalCard::detailText() const {
    return detail_->text();
}

QStringList MonitorThermalCard::stepNames() const {
    QStringList names;
    for (const auto* step : steps_) {
        names << step->text();
    }
    return names;
}

std::vector<QRect> MonitorThermalCard::capsuleRects() const {
    std::vector<QRect> rects;
    // The bar lies inside nested containers, so its origin is mapped up to the card. The
    // fractional capsules are then rounded to whole pixels and shifted by it.
    const QPoint origin = bar_->mapTo(this, QPoint(0, 0));
    for (const auto& rect : bar_->capsules()) {
        rects.push_back(rect.toRect().translated(origin));
    }
    return rects;
}

std::vector<QColor> MonitorThermalCard::capsuleColors() const {
    return bar_->colors;
}

QWidget* MonitorThermalCard::levelBar() const {
    return bar_;
}

std::vector<QWidget*> MonitorThermalCard::stepNameViews() const {
    return {steps_.begin(), steps_.end()};
}

std::vector<double> MonitorThermalCard::stepNameSizes() const {
    std::vector<double> sizes;
    for (const auto* step : steps_) {
        sizes.push_back(step->textStyle().size);
    }
    return sizes;
}

bool MonitorThermalCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Compares pointers only, so any watched object may be looked up. A resize of something
        // other than a step name changes nothing here.
        const auto found = std::find(steps_.begin(), steps_.end(), watched);
        if (found != steps_.end()) {
            // The name already has its new geometry when this event arrives, so the fit measures
            // the new width. As the row ignores the name's width hint, a smaller text does not
            // alter that width in turn.
            fitStepName(*found);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MonitorThermalCard::fitStepName(PlainTextBlock* step) {
    // Starts from the full step style each time, not from the present size, so a name that had
    // shrunk grows back when the card widens.
    monitorFitText(step, kStepStyle, kStepMinimumScale);
}

void MonitorThermalCard::apply() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    header_->setText(QString::fromStdString(loc(sensed_ ? MonitorThermalCardModel::headerKey(thermal_)
                                                        : MonitorThermalCardModel::unsensedHeaderKey)));
    header_->setColor(sensed_ ? MonitorThermalCardModel::textColor(theme, thermal_) : theme.textSecondary());
    // Rebuilt from empty on each call; without the clear, every theme or level change would add
    // four more capsules. Unsensed, all steps take the track colour, so the bar shows no level.
    bar_->colors.clear();
    for (int step = 0; step < static_cast<int>(MonitorThermalCardModel::stepKeys.size()); ++step) {
        bar_->colors.push_back(
            toQColor(sensed_ ? MonitorThermalCardModel::stepColor(theme, thermal_, step) : theme.track()));
    }
    bar_->update();
    for (auto* step : steps_) {
        step->setColor(theme.textTertiary());
    }
    detail_->setText(QString::fromStdString(loc(sensed_ ? MonitorThermalCardModel::detailKey(thermal_)
                                                        : MonitorThermalCardModel::unsensedDetailKey)));
    detail_->setColor(theme.textTertiary());
    // Reads the header and the sentence back from their labels, so it has to follow both setText()
    // calls or it would speak the previous level.
    setAccessibleName(QString::fromStdString(loc("monitor.page.thermal")) + QStringLiteral(", ") +
                      header_->text() + QStringLiteral(", ") + detail_->text());
}

#include "MonitorThermalCard.moc"
