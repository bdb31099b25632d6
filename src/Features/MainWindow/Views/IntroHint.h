#pragma once

class QWidget;

// Marks a control that replays a module's introduction: while `isOn` it is
// meant to glow until the introduction has been seen. Callers mark their
// buttons already. Main thread only.
// Later: the glow, with the introductions themselves; until then it draws nothing.
void introHint(QWidget* target, bool isOn, double inset);
