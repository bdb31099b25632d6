/*
 * Shows a problem report card whose lower part follows the model: cardContent picks what to show,
 * and at most one of form and confirmation is asked for at a time. The button only flips
 * isFormShown; a change of that flag or of the status leads to refresh, which moves the two reveal
 * rows to match. A form is created when it is about to be shown, not kept ready in advance. The
 * confirmation line follows the theme for its text and takes its icon colour from the card.
 */
#include "Features/Settings/Views/Sections/ProblemReportCard.h"
#include "Features/Settings/Views/Sections/ProblemReportForm.h"
#include "Features/Settings/Views/Sections/SwitchDependentRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/ProblemReportFormRules.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCardHeader.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinWindowCard.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/SymbolImage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Rules = ProblemReportFormRules;

namespace {

constexpr TavrinTextStyle kStatusSymbol = TavrinTextStyle::system(12, TavrinFontWeight::regular);

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The confirmation's row; its colours follow the theme it stands in.
class StatusLine final : public QWidget {
    Q_OBJECT

public:
    StatusLine(const QString& icon, const QString& text, const TavrinRGB& color, QWidget* parent)
        : QWidget(parent), color_(color) {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        symbol_ = new SymbolImage(icon, this);
        text_ = new PlainTextBlock(text, TavrinTextStyle::callout, {}, this);
        row->addWidget(symbol_, 0, Qt::AlignVCenter);
        row->addWidget(text_, 1, Qt::AlignVCenter);
        // Needs both children, so it comes after they are made, and it gives them their first
        // colours without waiting for a change in the environment.
        applyTheme();
        environment_ = ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); });
    }
    // The colour is kept, so a later change in the environment applies the last one given again.
    void setColor(const TavrinRGB& color) {
        color_ = color;
        applyTheme();
    }
    PlainTextBlock* text() const { return text_; }

private:
    void applyTheme() {
        symbol_->setColor(toQColor(color_));
        // The symbol's base size of 12 is scaled with the text scale in force here, so the icon
        // grows along with the text beside it.
        symbol_->setPointSize(kStatusSymbol.scaledSize(ViewEnvironment::textScale(this)));
        text_->setColor(ViewEnvironment::theme(this).textSecondary());
    }

    TavrinRGB color_;
    // Both are children of this widget and are deleted with it by Qt; the pointers only refer to
    // them.
    SymbolImage* symbol_;
    PlainTextBlock* text_;
    platform::Subscription environment_;
};

} // namespace

ProblemReportCard::ProblemReportCard(ProblemReportModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_TranslucentBackground);
    toggle_ = new TavrinSecondaryButton(qs(loc("problemReport.write")),
                                        QString::fromLatin1(Rules::chevron(model_.isFormShown().get())),
                                        false, false, std::nullopt, [this] { toggleForm(); });
    header_ = new TavrinCardHeader(QStringLiteral("exclamationmark.bubble"), qs(loc("problemReport.title")),
                                   qs(loc("problemReport.subtitle")), toggle_);
    const bool formShown = model_.isFormShown().get();
    // With the form hidden an empty widget stands in as content, so form() returns null until
    // refresh puts a real form in its place.
    formReveal_ = new SwitchDependentRow(
        formShown ? static_cast<QWidget*>(new ProblemReportForm(model_)) : new QWidget(), formShown);
    // Built with a default colour; applyTheme below sets the success colour before the constructor
    // ends.
    confirmation_ = statusLine(QStringLiteral("checkmark.seal.fill"), qs(loc("problemReport.sent")), {});
    confirmationReveal_ = new SwitchDependentRow(confirmation_, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TavrinWindowCard({header_, formReveal_, confirmationReveal_}, this));

    applyTheme();
    // Reads the model at once, so a card built when a status is already set starts with the right
    // part, without a fade.
    refresh(false);
    subscriptions_.add(model_.isFormShown().subscribeChanges([this](bool) { refresh(isVisible()); }));
    subscriptions_.add(model_.status().subscribeChanges([this](auto) { refresh(isVisible()); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); }));
}

ProblemReportCard::~ProblemReportCard() = default;

// StatusLine is local to this source file, so callers get a plain QWidget.
QWidget* ProblemReportCard::statusLine(const QString& icon, const QString& text, const TavrinRGB& color,
                                       QWidget* parent) {
    return new StatusLine(icon, text, color, parent);
}

ProblemReportForm* ProblemReportCard::form() const {
    return qobject_cast<ProblemReportForm*>(formReveal_->content());
}

bool ProblemReportCard::isAnimating() const {
    const auto* shownForm = form();
    return formReveal_->isAnimating() || confirmationReveal_->isAnimating() ||
           (shownForm != nullptr && shownForm->isAnimating());
}

void ProblemReportCard::toggleForm() {
    // Nothing is shown or hidden here; the subscription to the flag does that, so a flag set
    // elsewhere has the same effect as a click.
    model_.isFormShown().set(!model_.isFormShown().get());
}

void ProblemReportCard::refresh(bool animated) {
    const auto content = Rules::cardContent(model_.isFormShown().get(), model_.status().get());
    const bool formShown = content == Rules::CardContent::form;
    if (formShown && !formReveal_->isShown()) {
        // Only the step from hidden to shown makes a new form. A status change while the form is
        // up keeps the widget the user is working in. The test has to come before setShown, which
        // changes what isShown reports.
        formReveal_->setContent(new ProblemReportForm(model_));
    }
    formReveal_->setShown(formShown, animated);
    confirmationReveal_->setShown(content == Rules::CardContent::confirmation, animated);
    // The chevron follows the flag, not the chosen content, because the flag is what the next
    // click flips.
    toggle_->setSystemImage(QString::fromLatin1(Rules::chevron(model_.isFormShown().get())));
}

void ProblemReportCard::applyTheme() {
    // The cast holds because confirmation_ is made by statusLine, which creates nothing but a
    // StatusLine; another kind of widget there would make it invalid.
    static_cast<StatusLine*>(confirmation_)->setColor(ViewEnvironment::theme(this).successText());
}

#include "ProblemReportCard.moc"
