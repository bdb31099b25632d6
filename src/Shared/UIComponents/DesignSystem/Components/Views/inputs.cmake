# Views (Qt) of the inputs controls, part of tavrin_ui.
