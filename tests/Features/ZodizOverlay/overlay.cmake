# Tests of the notch view model (tavrin_zodiz_overlay_tests).
