#pragma once

#include "Platform/Published.h"
#include "Shared/UIComponents/DesignSystem/TavrinTypography.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class SymbolImage;

// The one-line fields of the notch's pomodoro page (the focus intention and
// the task column's add field): a rounded field filled with the control
// colour, a leading symbol and an input of plain text, outlined in the
// accent while it has the keyboard, else in the hairline. A click anywhere
// on it focuses the input (the notch panel then takes the keyboard from the
// window manager); Escape gives the focus up and keeps the text; Return runs
// the submit action, which may give it up too. Text set from outside is
// shown without being echoed back. Main thread only.
class ZodizFocusField final : public QWidget {
    Q_OBJECT

public:
    struct Style final {
        QString symbol;
        TavrinTextStyle symbolStyle;
        TavrinTextStyle textStyle;
        double height = 26;
        double radius = 7;
        double leadingPadding = 8;
        double trailingPadding = 8;
        double spacing = 5;
        double focusedBorderWidth = 1;
        // The clear button's accessible name; none: no clear button.
        std::optional<QString> clearLabel;
    };

    ZodizFocusField(Style style, const QString& placeholder, QWidget* parent = nullptr);
    ~ZodizFocusField() override;

    QString text() const;
    void setText(const QString& text);
    // Every edit the user makes, the clear button's included.
    void setOnEdited(std::function<void(const QString&)> onEdited) { onEdited_ = std::move(onEdited); }
    void setOnSubmit(std::function<void()> onSubmit) { onSubmit_ = std::move(onSubmit); }
    // Told whenever the input takes or loses the keyboard.
    void setOnFocusChange(std::function<void(bool)> onFocusChange) {
        onFocusChange_ = std::move(onFocusChange);
    }

    QLineEdit* input() const { return input_; }
    SymbolImage* symbol() const { return symbol_; }
    // Null without a clear label; hidden while the text is empty.
    QAbstractButton* clearButton() const { return clear_; }
    bool isFocused() const { return focused_; }
    // What the outline is drawn with now.
    QColor borderColor() const;
    double borderWidth() const;
    // Takes the keyboard away from the input (its text stays).
    void giveUpFocus();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTheme();
    void relayout();
    void setFocused(bool focused);

    Style style_;
    QLineEdit* input_ = nullptr;
    SymbolImage* symbol_ = nullptr;
    QAbstractButton* clear_ = nullptr;
    bool focused_ = false;
    std::function<void(const QString&)> onEdited_;
    std::function<void()> onSubmit_;
    std::function<void(bool)> onFocusChange_;
    platform::Subscription environment_;
};
