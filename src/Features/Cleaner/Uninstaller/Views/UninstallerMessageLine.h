#pragma once

#include "Platform/Published.h"

#include <QWidget>
#include <functional>

class PlainTextBlock;
class SymbolImage;
class TavrinSecondaryButton;

// The line under the lists that tells how the last action ended: a check
// mark or a warning sign with the text, and the undo button while the last
// removal can be undone. Main thread only.
class UninstallerMessageLine final : public QWidget {
    Q_OBJECT

public:
    explicit UninstallerMessageLine(std::function<void()> undo, QWidget* parent = nullptr);
    ~UninstallerMessageLine() override;

    void setMessage(const QString& text, bool isWarning);
    // Shown while an undo is on offer; pressable unless the service works.
    void setUndo(bool offered, bool enabled);

    QString text() const;
    bool isWarning() const { return isWarning_; }
    SymbolImage* symbol() const { return symbol_; }
    TavrinSecondaryButton* undoButton() const { return undo_; }

private:
    void applyTheme();

    bool isWarning_ = false;
    SymbolImage* symbol_;
    PlainTextBlock* text_;
    TavrinSecondaryButton* undo_;
    platform::Subscription environment_;
};
