# Tests of the core code of the buttons controls (tavrin_theme_tests).
