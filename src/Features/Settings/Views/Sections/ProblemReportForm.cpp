/*
 * Builds a column of input widgets over a shared model and keeps the two in step in both
 * directions. Typed text goes from its field into the model, followed by didEdit; the model's
 * change subscriptions call refresh, which writes values, hints, tones and button states back to
 * the widgets. The preview is the costly part, so refreshPreview composes it only while its area
 * is shown. A theme change comes in through applyTheme, which recolours the editors and labels and
 * ends in refresh. The constructor builds the widgets first, then fills them, and subscribes last.
 */
#include "Features/Settings/Views/Sections/ProblemReportForm.h"
#include "Features/Settings/Views/Sections/SwitchDependentRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Settings/ProblemReportFormRules.h"
#include "Features/Settings/ProblemReportModel.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinPrimaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinSecondaryButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinTextField.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinToggle.h"
#include "Shared/UIComponents/DesignSystem/Views/TavrinColor.h"
#include "Shared/UIComponents/DesignSystem/Views/ViewEnvironment.h"
#include "Shared/UIComponents/Views/TavrinFonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Rules = ProblemReportFormRules;

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Turns the tone a rule chose into the theme's actual colour. The switch has no default, so a
// compiler that checks enum switches can point out a tone added later; the return after it serves
// only a value outside the enum.
TavrinRGB color(const TavrinTheme& theme, Rules::Tone tone) {
    switch (tone) {
    case Rules::Tone::textSecondary:
        return theme.textSecondary();
    case Rules::Tone::textTertiary:
        return theme.textTertiary();
    case Rules::Tone::successText:
        return theme.successText();
    case Rules::Tone::warningText:
        return theme.warningText();
    case Rules::Tone::dangerText:
        return theme.dangerText();
    }
    return theme.textSecondary();
}

// A plain container for grouping widgets in a layout, which lets the surface behind it show
// through between them.
QWidget* transparent(QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    return widget;
}

// The rounded field both boxes stand on, its border stroked inside the edge.
void paintBox(QWidget* widget, const TavrinRGB& border, double borderWidth) {
    const TavrinTheme theme = ViewEnvironment::theme(widget);
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(widget->rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(theme.control()));
    painter.drawRoundedRect(bounds, ProblemReportForm::kCornerRadius, ProblemReportForm::kCornerRadius);
    // A pen is centred on its path, so the path moves in by half the width to keep the whole
    // stroke inside the widget. At width 1.5 the inset is 0.75 and the radius 9 - 0.75 = 8.25; at
    // width 1 they are 0.5 and 8.5. The smaller radius keeps the stroke's outer edge on the curve
    // of the fill.
    const double inset = borderWidth / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(border), borderWidth));
    painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset),
                            ProblemReportForm::kCornerRadius - inset,
                            ProblemReportForm::kCornerRadius - inset);
}

// The border of a box without focus, shared by the message box and the preview so that both switch
// to the stronger line together under increased contrast.
TavrinRGB restingBorder(const TavrinTheme& theme) {
    return theme.increaseContrast ? theme.strongLine() : theme.hairline();
}

// Plain text only, over the box's own fill.
void makeSeeThrough(QPlainTextEdit* editor) {
    editor->setFrameShape(QFrame::NoFrame);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    // The viewport is a widget of its own inside the editor, so it needs its own setting; if it
    // filled itself, it would cover what paintBox drew on the parent. The transparent Base colour
    // set in colorText is the other half of this.
    editor->viewport()->setAutoFillBackground(false);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The colour in style sheet notation, with the alpha as a fraction. Red 255 with an alpha of 128
// out of 255 gives "rgba(255, 0, 0, 0.502)". The number is formatted with a decimal point whatever
// the user's locale, since a comma would break the list of values.
QString rgba(const TavrinRGB& color) {
    const QColor shown = toQColor(color);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(shown.red())
        .arg(shown.green())
        .arg(shown.blue())
        .arg(shown.alphaF(), 0, 'f', 3);
}

// The text in its colour, and a thin rounded thumb on a clear track in
// place of the toolkit's bar, which would look foreign on the box.
void colorText(QPlainTextEdit* editor, const TavrinRGB& text, const TavrinTheme& theme) {
    // Starts from the editor's present palette, so roles other than Base and Text, such as the
    // selection colours, keep their values.
    QPalette colors = editor->palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, toQColor(text));
    editor->setPalette(colors);
    // The sheet is set on the scroll bar alone, so it does not reach the editor's own text and
    // palette. It has the thumb's colour written into it and must be set again whenever the theme
    // changes, which applyTheme does.
    editor->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 10px; background: transparent; margin: 4px 2px 4px 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px;"
                       " margin: 0 1px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(rgba(theme.textTertiary())));
}

// The message editor: the text starts 10 in from the box's side, where the
// placeholder stands, and Return breaks the line as in any editor.
class MessageEditor final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MessageEditor(QWidget* parent) : QPlainTextEdit(parent) {
        makeSeeThrough(this);
        // With no document margin, the text's distance from the box's side is just the 5 that
        // MessageBox leaves around the editor plus the 5 of viewport margin below, which makes the
        // 10 at which the placeholder is placed. Change one of these and the typed text no longer
        // starts where the placeholder did.
        document()->setDocumentMargin(0);
        setViewportMargins(5, 0, 5, 0);
        // Tab leaves the editor, so the fields after it can be reached by keys.
        setTabChangesFocus(true);
    }
};

// The message editor and its placeholder on one painted box. The box does not watch the focus
// itself: the form's event filter sets `focused` and asks for a repaint.
class MessageBox final : public QWidget {
    Q_OBJECT

public:
    explicit MessageBox(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(ProblemReportForm::kMessageHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Created before the placeholder, so the placeholder is stacked above it; siblings made
        // later lie on top.
        editor = new MessageEditor(this);
        placeholder = new PlainTextBlock({}, TavrinTextStyle::body, {}, this);
        // A click on the placeholder reaches the editor below it.
        placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QPlainTextEdit* editor;
    PlainTextBlock* placeholder;
    bool focused = false;

protected:
    void resizeEvent(QResizeEvent*) override {
        // In a box 400 wide and 120 high the editor gets x 5, width 390 and height 108. Its
        // viewport margins then leave 380 for the text, the same as the placeholder's inner width
        // of 400 - 20, so both wrap at the same place. The lower bounds keep sizes from going
        // negative in a very narrow box.
        editor->setGeometry(5, 6, std::max(width() - 10, 0), std::max(height() - 12, 0));
        const int inner = std::max(width() - 20, 1);
        // A long placeholder may wrap over several lines but is cut at the editor's height, 108
        // for a box of 120, so it does not run over the bottom border.
        placeholder->setGeometry(10, 6, inner, std::min(placeholder->heightForWidth(inner), height() - 12));
    }
    void paintEvent(QPaintEvent*) override {
        const TavrinTheme theme = ViewEnvironment::theme(this);
        if (focused) {
            // The accent's own alpha is scaled rather than replaced: an opaque accent is drawn at
            // 0.55, one at 0.8 would be drawn at 0.44.
            paintBox(this, theme.accent().withAlpha(theme.accent().alpha * 0.55), 1.5);
        } else {
            paintBox(this, restingBorder(theme), 1);
        }
    }
};

// The preview's area: the composed text on the box's fill, scrolling inside it.
class PreviewBox final : public QWidget {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(ProblemReportForm::kPreviewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        text = new QPlainTextEdit(this);
        makeSeeThrough(text);
        text->setReadOnly(true);
        // Must follow setReadOnly, which picks interaction flags of its own. With these the text
        // can be selected by mouse and by keys, yet not changed.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->document()->setDocumentMargin(10);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    QPlainTextEdit* text;

protected:
    // One in on each side, so the editor does not lie over the border. With the document margin of
    // 10 the text starts 11 from the box's edge.
    void resizeEvent(QResizeEvent*) override { text->setGeometry(rect().adjusted(1, 1, -1, -1)); }
    void paintEvent(QPaintEvent*) override { paintBox(this, restingBorder(ViewEnvironment::theme(this)), 1); }
};

} // namespace

// Keeps a reference to the model and hands it to the callbacks through `this`. The order of the
// addWidget calls is the order on screen, from the message down to the footer.
ProblemReportForm::ProblemReportForm(ProblemReportModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(buildMessageField());

    nameField_ = new TavrinTextField(
        qs(loc("problemReport.name.placeholder")), qs(model_.name().get()),
        [this](const QString& text) {
            // The value is stored before didEdit, so that didEdit already finds the new text in
            // the model. The address field and editMessage keep the same order.
            model_.name().set(text.toStdString());
            model_.didEdit();
        },
        QStringLiteral("person"), qs(loc("problemReport.name.clear")), {}, this);
    layout->addWidget(nameField_);
    emailField_ = new TavrinTextField(
        qs(loc("problemReport.email.placeholder")), qs(model_.email().get()),
        [this](const QString& text) {
            model_.email().set(text.toStdString());
            model_.didEdit();
        },
        QStringLiteral("envelope"), qs(loc("problemReport.email.clear")), {}, this);
    layout->addWidget(emailField_);
    emailHint_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, this);
    layout->addWidget(emailHint_);
    layout->addWidget(buildLogRow());

    // Starts with the closed chevron because buildPreview starts the reveal closed; togglePreview
    // then changes both together.
    previewButton_ = new TavrinSecondaryButton(
        qs(loc("problemReport.preview")), QString::fromLatin1(Rules::chevron(false)), false, false,
        std::nullopt, [this] { togglePreview(); }, this);
    layout->addWidget(previewButton_, 0, Qt::AlignLeft);
    layout->addWidget(buildPreview());
    layout->addWidget(buildFooter());

    // These need every widget the build methods create, the preview's reveal included, so they
    // stand after the last of them. Calling them earlier would go through null pointers.
    refresh();
    applyTheme();
    // Only later changes: showing the form is not an edit.
    for (auto* text : {&model_.message(), &model_.name(), &model_.email()}) {
        subscriptions_.add(text->subscribeChanges([this](const std::string&) { refresh(); }));
    }
    for (auto* flag : {&model_.includesLog(), &model_.isLoadingLog()}) {
        subscriptions_.add(flag->subscribeChanges([this](bool) { refresh(); }));
    }
    // The log's text is part of what the preview can show, so an open preview has to follow when
    // it changes.
    subscriptions_.add(model_.logText().subscribeChanges([this](const auto&) { refresh(); }));
    subscriptions_.add(model_.status().subscribeChanges([this](auto) { refresh(); }));
    subscriptions_.add(ViewEnvironment::subscribe(this, [this](ViewEnvironment::Changes) { applyTheme(); }));
}

// The subscriptions are a member, so they are destroyed before the QWidget base deletes the child
// widgets that refresh writes to.
ProblemReportForm::~ProblemReportForm() = default;

QWidget* ProblemReportForm::buildMessageField() {
    auto* block = transparent(this);
    auto* stack = new QVBoxLayout(block);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto* box = new MessageBox(block);
    messageBox_ = box;
    editor_ = box->editor;
    placeholder_ = box->placeholder;
    applyTavrinFont(editor_, TavrinTextStyle::body);
    const QString prompt = qs(loc("problemReport.message.placeholder"));
    editor_->setAccessibleName(prompt);
    placeholder_->setText(prompt);
    // Filled before textChanged is connected, so showing a message the model already holds does
    // not come back as an edit through editMessage.
    editor_->setPlainText(qs(model_.message().get()));
    // Focus changes are seen through the form's event filter, which passes them on to the box that
    // draws the border.
    editor_->installEventFilter(this);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] { editMessage(); });
    stack->addWidget(box);

    counter_ = new PlainTextBlock({}, TavrinTextStyle::metric, {}, block);
    counter_->setLineLimit(1);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(counter_);
    stack->addLayout(row);
    return block;
}

QWidget* ProblemReportForm::buildLogRow() {
    auto* row = transparent(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* texts = transparent(row);
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    logTitle_ =
        new PlainTextBlock(qs(loc("problemReport.log.title")), TavrinTextStyle::calloutStrong, {}, texts);
    logHelp_ = new PlainTextBlock(qs(loc("problemReport.log.help")), TavrinTextStyle::callout, {}, texts);
    stack->addWidget(logTitle_);
    stack->addWidget(logHelp_);
    layout->addWidget(texts, 1);
    layout->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    logSwitch_ = new TavrinToggle(model_.includesLog().get(), loc("problemReport.log.title"), row);
    // The switch shows what the model holds; the model decides.
    logSwitch_->setOnIsOnChange([this](bool on) { model_.setIncludesLog(on); });
    layout->addWidget(logSwitch_, 0, Qt::AlignVCenter);
    return row;
}

QWidget* ProblemReportForm::buildPreview() {
    // Made without a parent and handed to the reveal row, which stands in the form's layout in its
    // place. The form keeps pointers to the box and its text for repainting and filling.
    auto* box = new PreviewBox(nullptr);
    previewArea_ = box;
    preview_ = box->text;
    applyTavrinFont(preview_, TavrinTextStyle::code);
    preview_->setAccessibleName(qs(loc("problemReport.preview")));
    previewReveal_ = new SwitchDependentRow(box, false, this);
    return previewReveal_;
}

QWidget* ProblemReportForm::buildFooter() {
    auto* footer = transparent(this);
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    statusHint_ = new PlainTextBlock({}, TavrinTextStyle::callout, {}, footer);
    layout->addWidget(statusHint_, 1);
    layout->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The button only asks the model to send. What happens next comes back through the status
    // subscription, and refresh shows it in the hint and on the button.
    sendButton_ = new TavrinPrimaryButton(
        qs(loc("problemReport.send")), QStringLiteral("paperplane"), false, false, std::nullopt,
        [this] { model_.send(); }, footer);
    layout->addWidget(sendButton_, 0, Qt::AlignVCenter);
    return footer;
}

// Runs on each textChanged of the editor, also on those refresh causes, which is what the showing_
// check filters out. Text equal to the model's is dropped too, as textChanged can also come from a
// change of formatting, and such a signal must not count as an edit.
void ProblemReportForm::editMessage() {
    if (showing_) {
        return;
    }
    std::string text = editor_->toPlainText().toStdString();
    if (text == model_.message().get()) {
        return;
    }
    model_.message().set(std::move(text));
    model_.didEdit();
}

// Brings the widgets in line with the model, whatever changed, so it may run at any time and as
// often as needed. Text is written only where it differs: after a keystroke the model already
// equals the field, and writing it again would throw away the cursor position and the undo history
// of the message editor.
void ProblemReportForm::refresh() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    const std::string& message = model_.message().get();
    if (editor_->toPlainText().toStdString() != message) {
        // The model emptied the form (a send went through): no edit of the user's.
        showing_ = true;
        // setPlainText emits textChanged before it returns, so the flag has to be up around
        // exactly this call.
        editor_->setPlainText(qs(message));
        showing_ = false;
    }
    placeholder_->setVisible(Rules::showsPlaceholder(message));
    placeholder_->setColor(color(theme, Rules::placeholderTone(theme.increaseContrast)));
    counter_->setText(qs(Rules::counterText(message)));
    counter_->setColor(color(theme, Rules::counterTone(message, theme.increaseContrast)));

    if (nameField_->text().toStdString() != model_.name().get()) {
        nameField_->setText(qs(model_.name().get()));
    }
    if (emailField_->text().toStdString() != model_.email().get()) {
        emailField_->setText(qs(model_.email().get()));
    }
    const auto emailHint = Rules::emailHint(model_.email().get());
    // The hint is optional. Without one the block keeps its old text but is hidden, and a hidden
    // widget takes no room in the layout, so the log row moves up.
    if (emailHint) {
        emailHint_->setText(qs(loc(emailHint->key)));
        emailHint_->setColor(color(theme, emailHint->tone));
    }
    emailHint_->setVisible(emailHint.has_value());

    // Writes the model's value back even after the user flipped the switch, so the switch cannot
    // stay in a position the model does not hold.
    logSwitch_->setIsOn(model_.includesLog().get());
    refreshPreview();

    const auto status = Rules::statusHint(model_.status().get());
    if (status) {
        statusHint_->setText(qs(loc(status->key)));
        statusHint_->setColor(color(theme, status->tone));
    }
    statusHint_->setVisible(status.has_value());
    sendButton_->setEnabled(model_.canSend());
    sendButton_->setLoading(model_.status().get() == ProblemReportModel::Status::sending);
}

// Called from refresh on each change and from togglePreview on opening, which makes up for the
// changes skipped while the preview was closed.
void ProblemReportForm::refreshPreview() {
    // Closed, it is not composed at all: each keystroke would compose the whole log.
    if (!isPreviewShown()) {
        return;
    }
    const QString text = qs(Rules::previewText(model_));
    if (preview_->toPlainText() != text) {
        // setPlainText jumps back to the top, so the reading position is kept and put back
        // afterwards. The scroll bar limits the value to its new range: from 40, with a new
        // maximum of 25, the view ends up at 25.
        const int scrolled = preview_->verticalScrollBar()->value();
        preview_->setPlainText(text);
        preview_->verticalScrollBar()->setValue(scrolled);
    }
}

void ProblemReportForm::applyTheme() {
    const TavrinTheme theme = ViewEnvironment::theme(this);
    colorText(editor_, theme.textPrimary(), theme);
    colorText(preview_, theme.textSecondary(), theme);
    logTitle_->setColor(theme.textPrimary());
    logHelp_->setColor(theme.textSecondary());
    // The boxes read the theme while painting, so a repaint is enough for them. The placeholder,
    // counter and hints take their colours in refresh, which is why it closes this method.
    messageBox_->update();
    previewArea_->update();
    refresh();
}

bool ProblemReportForm::isPreviewShown() const {
    return previewReveal_->isShown();
}

bool ProblemReportForm::isAnimating() const {
    return previewReveal_->isAnimating() || logSwitch_->isAnimating();
}

// The new state is worked out before setShown changes it, and the text is filled in after, because
// refreshPreview returns at once while the preview does not count as shown. On closing, the old
// text is left in place.
void ProblemReportForm::togglePreview() {
    const bool open = !isPreviewShown();
    previewReveal_->setShown(open, true);
    previewButton_->setSystemImage(QString::fromLatin1(Rules::chevron(open)));
    refreshPreview();
}

// Only observes: the event always goes on to the base class, so the editor still handles its focus
// as usual.
bool ProblemReportForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        isEditorFocused_ = event->type() == QEvent::FocusIn;
        // buildMessageField is the one place that sets messageBox_, and it stores a MessageBox, so
        // the cast holds. The header cannot name that type, as it is local to this source file.
        static_cast<MessageBox*>(messageBox_)->focused = isEditorFocused_;
        messageBox_->update();
    }
    return QWidget::eventFilter(watched, event);
}

#include "ProblemReportForm.moc"
