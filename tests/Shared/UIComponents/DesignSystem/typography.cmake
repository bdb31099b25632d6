# Tests of text styles and motion (tavrin_theme_tests).
