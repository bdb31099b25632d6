# Views (Qt) of the selection controls, part of tavrin_ui.
