#pragma once

#include <QWidget>

class QAbstractScrollArea;
class QWheelEvent;

// Lies behind the shelf's card row, inside its horizontal scroll area, and
// turns a mostly vertical wheel turn anywhere over that area into sideways
// scrolling of it. It watches the application's wheel events while it is
// shown, before any widget sees them, so a turn over a card scrolls the row
// too; at either end of the row, and for horizontal swipes, the event goes
// on untouched. Main thread only.
class HorizontalScrollWheelBridge final : public QWidget {
    Q_OBJECT

public:
    explicit HorizontalScrollWheelBridge(QWidget* parent = nullptr);
    ~HorizontalScrollWheelBridge() override;

    // Whether the application's wheel events are being watched.
    bool isMonitoring() const { return isMonitoring_; }

    // What the bridge does with one wheel event aimed at `target`: true when
    // it scrolled the row and swallowed the event.
    bool processWheel(QWidget* target, QWheelEvent& event);

    // The scroll area the bridge lies in, nearest first; null outside one.
    QAbstractScrollArea* scrollArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startMonitoring();
    void stopMonitoring();

    bool isMonitoring_ = false;
};
