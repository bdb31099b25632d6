# Shell (Qt): branding image, part of tavrin_ui.
