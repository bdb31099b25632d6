# Shell (Qt): menubar, part of tavrin_ui.
