# Views of the feature folders, part of tavrin_ui.
