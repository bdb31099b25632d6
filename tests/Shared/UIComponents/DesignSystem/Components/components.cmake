# Tests of the core code of the shared components (tavrin_theme_tests).
