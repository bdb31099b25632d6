#pragma once

class QWidget;

namespace SettingsColumn {

// The widest a settings column grows; a wider pane leaves the rest empty on the right.
inline constexpr int kMaxWidth = 1180;
inline constexpr int kPadding = 28;

// The column of a settings page: `inner` at most kMaxWidth wide, kept at
// the leading edge and padded, in a vertical scroll area that shows its
// indicator only when asked.
QWidget* make(QWidget* inner, bool showsIndicators, QWidget* parent = nullptr);

} // namespace SettingsColumn
