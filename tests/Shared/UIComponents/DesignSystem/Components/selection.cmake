# Tests of the core code of the selection controls (tavrin_theme_tests).
