#pragma once

#include <QObject>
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
// turns the flag off. Draws nothing. Main thread only.
class ShortcutRecorderHelperView final : public QObject {
    Q_OBJECT

public:
    using OnShortcutRecorded = std::function<void(std::uint32_t keyCode, std::uint32_t modifiers)>;

    ShortcutRecorderHelperView(std::function<void()> endRecording, OnShortcutRecorded onShortcutRecorded,
                               QObject* parent = nullptr);
    // A filter still installed goes with the recorder.
    ~ShortcutRecorderHelperView() override;

    // The owner's flag, handed over on every change of it.
    void update(bool isRecording);
    bool isListening() const { return listening_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startMonitoring();
    void stopMonitoring();
    void keyPressed(const QKeyEvent& event);

    std::function<void()> endRecording_;
    OnShortcutRecorded onRecorded_;
    bool listening_ = false;
};
