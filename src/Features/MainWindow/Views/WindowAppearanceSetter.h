#pragma once

#include "Shared/UIComponents/DesignSystem/TavrinAppearance.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

// Makes the window a view sits in follow the theme's appearance: the
// toolkit's light palette for light, the dark one for dark and liquid; and,
// for a window that cannot show through (one made without a compositor), an
// opaque ground in the palette's window colour. A see-through window keeps
// a clear ground: its content paints its own backdrop. The change is made
// one turn of the event loop after each update, so a view updated before it
// is placed in its window still reaches it; a view in no window by then is
// left alone until its next update. Main thread only.
class WindowAppearanceSetter final : public QObject {
    Q_OBJECT

public:
    explicit WindowAppearanceSetter(QWidget* view);

    void update(TavrinAppearance appearance);
    // The appearance last applied to a window, none before the first.
    std::optional<TavrinAppearance> applied() const { return applied_; }

    // Applies `appearance` to `window` at once.
    static void apply(QWidget& window, TavrinAppearance appearance);

private:
    QPointer<QWidget> view_;
    std::optional<TavrinAppearance> applied_;
};
