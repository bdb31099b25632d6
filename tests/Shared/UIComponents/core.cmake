# Tests of the core code of the shared UI components (tavrin_theme_tests).
