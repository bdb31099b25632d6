/*
 * Shows the outcome of a clean as a centred column: a mark, three texts, a failure line and a row
 * of buttons. The private constructor, to which both public ones delegate, builds every widget
 * once. From then on apply() asks CleanerDoneRules for the content and sets texts and visibility,
 * so setResult() swaps results without making new widgets. Clicks go out through the stored
 * functions and the workspace pointer, which are tested first because they may be empty. Colours
 * are handled apart from this, by applyTheme() and by the mark itself.
 */
#include "Features/Cleaner/Views/CleanerDoneView.h"

#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Workspace.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/ControlAccessibility.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/DecorativeAccessible.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 32;
constexpr int kSpacing = 12;
constexpr int kButtonsGap = 6;
constexpr int kButtonSpacing = 8;
constexpr int kMarkSide = 64;
constexpr double kMarkSymbolSize = 26;
constexpr double kMarkGroundOpacity = 0.16;
constexpr int kDetailWidth = 360;
constexpr int kFailureIconGap = 6;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The checkmark on its tinted disc: decoration, the headline says it.
class DoneMark final : public QWidget {
    Q_OBJECT

public:
    // Q_OBJECT on a class defined in a .cpp file needs the CleanerDoneView.moc include at the end
    // of this one; without it the class's meta-object code would be missing when linking.
    DoneMark() {
        installAccessibleInterface<DoneMark, DecorativeAccessible>();
        setObjectName(QStringLiteral("cleanerDoneMark"));
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(kMarkSide, kMarkSide);
        // Any change triggers a plain repaint: paintEvent() looks the theme up anew, so there is
        // no stored colour to refresh.
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ground = toQColor(theme.success());
        // Scales the theme colour's own alpha: an opaque success colour ends up at 0.16.
        ground.setAlphaF(static_cast<float>(ground.alphaF() * kMarkGroundOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        painter.drawEllipse(QRectF(rect()));
        // The disc is 64 wide with its centre at (32, 32), so the glyph's square starts at (19,
        // 19) and is 26 wide. The conversion to QRectF matters: QRect::center() works in whole
        // pixels and would give (31, 31).
        const QRectF glyph(QRectF(rect()).center() - QPointF(kMarkSymbolSize / 2, kMarkSymbolSize / 2),
                           QSizeF(kMarkSymbolSize, kMarkSymbolSize));
        SymbolImage::paint(painter, glyph, "checkmark", toQColor(theme.successText()));
    }

private:
    platform::Subscription environment_;
};

// The block is returned without a parent; the caller must add it to a widget's layout, which gives
// it one and with it an owner. The name is read as Latin-1.
PlainTextBlock* centredText(const TavrinTextStyle& style, const char* name) {
    auto* block = new PlainTextBlock({}, style, {});
    block->setObjectName(QString::fromLatin1(name));
    block->setAlignment(Qt::AlignHCenter);
    return block;
}

} // namespace

// Takes the workspace by reference, so a working card cannot be made without one; the private
// constructor takes a pointer, which leaves room for none.
CleanerDoneView::CleanerDoneView(CleanerResult result, bool hasItemsLeft, std::function<void()> dismiss,
                                 std::function<void()> rescan, platform::Workspace& workspace,
                                 QWidget* parent)
    : CleanerDoneView(std::move(result), hasItemsLeft, std::move(dismiss), std::move(rescan), &workspace,
                      parent) {}

// The nullptr also selects the overload: it cannot bind to a Workspace reference, so the call goes
// to the private constructor.
CleanerDoneView::CleanerDoneView(CleanerResult result, bool hasItemsLeft, QWidget* parent)
    : CleanerDoneView(std::move(result), hasItemsLeft, {}, {}, nullptr, parent) {}

CleanerDoneView::CleanerDoneView(CleanerResult result, bool hasItemsLeft, std::function<void()> dismiss,
                                 std::function<void()> rescan, platform::Workspace* workspace,
                                 QWidget* parent)
    : QWidget(parent), result_(std::move(result)), hasItemsLeft_(hasItemsLeft), dismiss_(std::move(dismiss)),
      rescanAction_(std::move(rescan)), workspace_(workspace) {
    setObjectName(QStringLiteral("cleanerDoneView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    stack->setSpacing(kSpacing);
    // This stretch and the equal one after the buttons share the spare height, which keeps the
    // column centred as parts are hidden or shown.
    stack->addStretch(1);

    mark_ = new DoneMark;
    stack->addWidget(mark_, 0, Qt::AlignHCenter);
    headline_ = centredText(TavrinTextStyle::body, "cleanerDoneHeadline");
    headline_->setLineLimit(1);
    stack->addWidget(headline_, 0, Qt::AlignHCenter);
    amount_ = centredText(TavrinTextStyle::display(40), "cleanerDoneAmount");
    amount_->setLineLimit(1);
    stack->addWidget(amount_, 0, Qt::AlignHCenter);
    detail_ = centredText(TavrinTextStyle::body, "cleanerDoneDetail");
    detail_->setMaximumWidth(kDetailWidth);
    stack->addWidget(detail_, 0, Qt::AlignHCenter);

    // Icon and text share one container, so a single setVisible() hides both, and the layout then
    // closes the gap.
    failureRow_ = new QWidget;
    failureRow_->setObjectName(QStringLiteral("cleanerDoneFailures"));
    auto* failureLine = new QHBoxLayout(failureRow_);
    failureLine->setContentsMargins(0, 0, 0, 0);
    failureLine->setSpacing(kFailureIconGap);
    failureIcon_ = new SymbolImage(QStringLiteral("exclamationmark.triangle.fill"));
    // The symbol takes its size from the style of the text beside it, so a change of that style
    // has to be made in both places.
    failureIcon_->setPointSize(TavrinTextStyle::calloutStrong.size);
    failureLine->addWidget(failureIcon_, 0, Qt::AlignVCenter);
    failureText_ = centredText(TavrinTextStyle::calloutStrong, "cleanerDoneFailureText");
    failureLine->addWidget(failureText_, 0, Qt::AlignVCenter);
    stack->addWidget(failureRow_, 0, Qt::AlignHCenter);

    auto* buttonRow = new QWidget;
    buttonRow->setObjectName(QStringLiteral("cleanerDoneButtons"));
    auto* buttons = new QHBoxLayout(buttonRow);
    // The top margin adds to the column's spacing: the buttons sit 12 + 6 = 18 below the part
    // above them.
    buttons->setContentsMargins(0, kButtonsGap, 0, 0);
    buttons->setSpacing(kButtonSpacing);
    // The three buttons exist from the start, and apply() picks which of them show. Their
    // callbacks capture this and read the members at click time.
    openTrash_ = new TavrinSecondaryButton(text(loc("notice.action.openTrash")), QStringLiteral("trash"),
                                           false, false, std::nullopt, [this] {
                                               if (workspace_ != nullptr) {
                                                   openTrash(*workspace_);
                                               }
                                           });
    review_ = new TavrinSecondaryButton(text(loc("cleaner.done.review")), std::nullopt, false, false,
                                        std::nullopt, [this] {
                                            // Calling an empty std::function throws
                                            // std::bad_function_call, so this test and the one for
                                            // rescan are what let a card built without callbacks
                                            // be clicked.
                                            if (dismiss_) {
                                                dismiss_();
                                            }
                                        });
    rescan_ = new TavrinSecondaryButton(text(loc("cleanerWindow.rescan")), QStringLiteral("arrow.clockwise"),
                                        false, false, std::nullopt, [this] {
                                            if (rescanAction_) {
                                                rescanAction_();
                                            }
                                        });
    for (auto* button : {openTrash_, review_, rescan_}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    stack->addWidget(buttonRow, 0, Qt::AlignHCenter);
    stack->addStretch(1);

    environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes changes) {
        if ((changes & ViewEnvironment::themeChanged) != 0) {
            applyTheme();
        }
    });
    apply();
    applyTheme();
}

CleanerDoneView::~CleanerDoneView() = default;

// Both members must be stored before apply(), which works from them and takes no arguments. The
// callbacks and the workspace stay those given at construction.
void CleanerDoneView::setResult(CleanerResult result, bool hasItemsLeft) {
    result_ = std::move(result);
    hasItemsLeft_ = hasItemsLeft;
    apply();
}

void CleanerDoneView::openTrash(platform::Workspace& workspace) {
    workspace.openTrash();
}

void CleanerDoneView::apply() {
    // The content is kept as a member so that content() returns exactly what the widgets were last
    // filled from.
    content_ = CleanerDoneRules::content(result_, hasItemsLeft_, LocalizationManager::appLocale());
    const bool hasSummary = content_.summary.has_value();
    // The casts give the braced list one element type: mark_ is a QWidget pointer and the others
    // are PlainTextBlock pointers, from which no common list type would be deduced.
    for (QWidget* part : {mark_, static_cast<QWidget*>(headline_), static_cast<QWidget*>(amount_),
                          static_cast<QWidget*>(detail_)}) {
        part->setVisible(hasSummary);
    }
    // The summary may be read only inside this branch. Without one the three labels keep their
    // former texts, unseen because they were just hidden.
    if (hasSummary) {
        headline_->setText(text(content_.summary->headline));
        amount_->setText(text(content_.summary->amount));
        detail_->setText(text(content_.summary->detail));
    }
    failureRow_->setVisible(content_.failureLine.has_value());
    // Unlike the summary's labels, this one is emptied when there is no failure line.
    failureText_->setText(content_.failureLine ? text(*content_.failureLine) : QString());
    openTrash_->setVisible(content_.offersOpenTrash);
    // next holds a single step, so review and rescan cannot show together, and a value other than
    // these two hides both. The Trash button follows its own flag and can stand beside either.
    review_->setVisible(content_.next == CleanerDoneRules::NextStep::review);
    rescan_->setVisible(content_.next == CleanerDoneRules::NextStep::rescan);
}

// The mark is left out, as it has its own subscription. The icon takes a QColor, whereas the text
// blocks take the theme's colour type directly, hence the one conversion.
void CleanerDoneView::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    headline_->setColor(theme.textSecondary());
    amount_->setColor(theme.textPrimary());
    detail_->setColor(theme.textSecondary());
    failureText_->setColor(theme.warningText());
    failureIcon_->setColor(toQColor(theme.warningText()));
}

#include "CleanerDoneView.moc"
