#pragma once

#include "Platform/Published.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class SymbolImage;

// The design system's single-line input: a field of fixed height with an
// optional leading symbol, a placeholder, a clear button while it holds text
// and a border that becomes an accent ring while it has keyboard focus.
//
// The caller owns the text: it hands the current value in and is told of
// every change the field makes itself (typing, the clear button) through
// `onTextChange`; a value the caller sets with setText is shown without being
// echoed back. Texts are shown verbatim and always as plain text. The field
// spans whatever width its parent gives it. Main thread only.
class TavrinTextField final : public QWidget {
    Q_OBJECT

public:
    TavrinTextField(const QString& placeholder, const QString& text,
                    std::function<void(const QString&)> onTextChange,
                    const std::optional<QString>& systemImage, const QString& clearLabel,
                    std::function<void()> onSubmit = {}, QWidget* parent = nullptr);
    ~TavrinTextField() override;

    QString text() const;
    void setText(const QString& text);
    void setOnTextChange(std::function<void(const QString&)> onTextChange);
    void setOnSubmit(std::function<void()> onSubmit);

    QString placeholder() const { return placeholder_; }
    // Whether the input has keyboard focus, which draws the accent ring.
    bool isFocused() const { return isFocused_; }
    bool showsClearButton() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyEnvironment();
    void relayout();
    void refreshClearButton();
    void handleEdited(const QString& text);
    void handleClear();
    void handleSubmit();

    QString placeholder_;
    QString clearLabel_;
    std::function<void(const QString&)> onTextChange_;
    std::function<void()> onSubmit_;
    QLineEdit* input_ = nullptr;
    SymbolImage* symbol_ = nullptr; // absent without a system image
    QAbstractButton* clearButton_ = nullptr;
    bool isFocused_ = false;
    platform::Subscription environment_;
};
