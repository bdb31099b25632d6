#pragma once

class QWidget;

// Marks a control that replays a module's introduction: while `isOn` it is
// meant to glow until the introduction has been seen. The introductions are
// not built yet, so this draws nothing for now; callers mark their buttons
// already, and the glow arrives with the introductions themselves.
// Main thread only.
void introHint(QWidget* target, bool isOn, double inset);
