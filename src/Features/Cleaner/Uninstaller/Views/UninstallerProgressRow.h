#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class UninstallerSpinner;

// What stands in place of the action buttons while an action or an undo
// runs: the small spinner and the action's text. Main thread only.
class UninstallerProgressRow final : public QWidget {
    Q_OBJECT

public:
    explicit UninstallerProgressRow(QWidget* parent = nullptr);
    ~UninstallerProgressRow() override;

    void setText(const QString& text);
    QString text() const;
    UninstallerSpinner* spinner() const { return spinner_; }

private:
    void applyTheme();

    UninstallerSpinner* spinner_;
    PlainTextBlock* text_;
    platform::Subscription environment_;
};
