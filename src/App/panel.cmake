# Shell (Qt): panel, part of tavrin_ui.
