#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QKeyEvent;

// Listens for the user's own shortcut while its recording flag is on. It
// watches every key press the application receives (an event filter on the
// application, installed only while recording) and takes them all, so that no
// shortcut of the program (Ctrl+Q among them) fires meanwhile and no field
// types. Escape, with or without modifiers, ends the recording through
// `endRecording`; the first key with Ctrl, Alt or Super (or Shift on a key
// that types nothing) is reported as a stored key code and modifier mask,
// read by the key's place; anything else is passed over and listening goes
// on. It only reports: the owner decides what a recorded shortcut means and
// turns the flag off. While it listens it also holds the keyboard for its
// card, as the desktop's own shortcut settings do: the keys of the shortcut
// in force and those the window manager keeps for itself (Alt+Space for its
// window menu) reach the recorder instead of firing, so they can be recorded
// and, when taken, shown as taken. Draws nothing. Main thread only.
class ShortcutRecorderHelperView final : public QObject {
    Q_OBJECT

public:
    using OnShortcutRecorded = std::function<void(std::uint32_t keyCode, std::uint32_t modifiers)>;

    // `card` is what holds the keyboard while listening; it owns the recorder.
    ShortcutRecorderHelperView(std::function<void()> endRecording, OnShortcutRecorded onShortcutRecorded,
                               QWidget* card);
    // A filter still installed goes with the recorder.
    ~ShortcutRecorderHelperView() override;

    // The owner's flag, handed over on every change of it.
    void update(bool isRecording);
    bool isListening() const { return listening_; }
    // Whether the card holds the keyboard now (it must be on screen for that).
    bool holdsKeyboard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startMonitoring();
    void stopMonitoring();
    void keyPressed(const QKeyEvent& event);

    QPointer<QWidget> card_;
    std::function<void()> endRecording_;
    OnShortcutRecorded onRecorded_;
    bool listening_ = false;
};
