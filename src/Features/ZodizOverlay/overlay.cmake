# Core code of the notch overlay (view model), part of tavrin_core.
