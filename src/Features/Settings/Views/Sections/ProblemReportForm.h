#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class ProblemReportModel;
class SwitchDependentRow;
class QPlainTextEdit;
class TavrinPrimaryButton;
class TavrinSecondaryButton;
class TavrinTextField;
class TavrinToggle;

// The problem report form inside its card: the message box with its
// counter, the name and reply address, the switch that adds the recent log,
// the preview of the exact text that would go, and the send button with
// the last send's outcome. Every input lives in the model and every choice
// of what to show comes from it; the form's own state is only whether the
// preview is open and whether the editor has the focus. No key sends:
// Return breaks the line in the message. Main thread only; the model must
// outlive the form.
class ProblemReportForm final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMessageHeight = 120;
    static constexpr int kPreviewHeight = 220;
    static constexpr double kCornerRadius = 9;

    explicit ProblemReportForm(ProblemReportModel& model, QWidget* parent = nullptr);
    ~ProblemReportForm() override;

    QWidget* messageBox() const { return messageBox_; }
    QPlainTextEdit* messageEditor() const { return editor_; }
    PlainTextBlock* placeholder() const { return placeholder_; }
    PlainTextBlock* counter() const { return counter_; }
    TavrinTextField* nameField() const { return nameField_; }
    TavrinTextField* emailField() const { return emailField_; }
    PlainTextBlock* emailHint() const { return emailHint_; }
    TavrinToggle* logSwitch() const { return logSwitch_; }
    TavrinSecondaryButton* previewButton() const { return previewButton_; }
    // The preview's area, open or not, and the text it shows.
    SwitchDependentRow* previewReveal() const { return previewReveal_; }
    QWidget* previewArea() const { return previewArea_; }
    QPlainTextEdit* previewText() const { return preview_; }
    bool isPreviewShown() const;
    PlainTextBlock* statusHint() const { return statusHint_; }
    TavrinPrimaryButton* sendButton() const { return sendButton_; }
    bool isEditorFocused() const { return isEditorFocused_; }
    bool isAnimating() const;

    // Flips the preview as its button does.
    void togglePreview();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMessageField();
    QWidget* buildLogRow();
    QWidget* buildPreview();
    QWidget* buildFooter();
    // The model changed: everything shown follows.
    void refresh();
    void refreshPreview();
    void applyTheme();
    void retext();
    void editMessage();

    ProblemReportModel& model_;
    QWidget* messageBox_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    PlainTextBlock* placeholder_ = nullptr;
    PlainTextBlock* counter_ = nullptr;
    TavrinTextField* nameField_ = nullptr;
    TavrinTextField* emailField_ = nullptr;
    PlainTextBlock* emailHint_ = nullptr;
    PlainTextBlock* logTitle_ = nullptr;
    PlainTextBlock* logHelp_ = nullptr;
    TavrinToggle* logSwitch_ = nullptr;
    TavrinSecondaryButton* previewButton_ = nullptr;
    SwitchDependentRow* previewReveal_ = nullptr;
    QWidget* previewArea_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    PlainTextBlock* statusHint_ = nullptr;
    TavrinPrimaryButton* sendButton_ = nullptr;
    bool isEditorFocused_ = false;
    // Set while the form writes a model value into a field, so the field's
    // echo is not taken for the user's edit.
    bool showing_ = false;
    platform::SubscriptionSet subscriptions_;
};
