# Tests of the core code of the inputs controls (tavrin_theme_tests).
