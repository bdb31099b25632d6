#pragma once

#include "Platform/Published.h"

#include <QWidget>

class PlainTextBlock;
class SymbolImage;

// A note line of the tray's pages: a symbol, then its text, 6 points apart,
// the symbol on the text's first line; both small and in the quiet text
// colour (the secondary one when the theme asks for more contrast). Screen
// readers read the text; the symbol has no name. Main thread only.
class TrayNoteLabel final : public QWidget {
    Q_OBJECT

public:
    // `title` is shown verbatim (callers pass localized text).
    TrayNoteLabel(const QString& systemImage, const QString& title, QWidget* parent = nullptr);
    ~TrayNoteLabel() override;

    SymbolImage* icon() const { return icon_; }
    PlainTextBlock* title() const { return title_; }

private:
    void applyEnvironment();

    SymbolImage* icon_ = nullptr;
    PlainTextBlock* title_ = nullptr;
    platform::Subscription environment_;
};
