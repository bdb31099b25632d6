# Views (Qt) of the buttons controls, part of tavrin_ui.
