# Shell (Qt): the single instance and start-up, part of tavrin_ui.
