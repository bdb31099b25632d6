# Tests of the brand mark outline (tavrin_theme_tests).
