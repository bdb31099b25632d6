# Tests of the light effects' maths (tavrin_theme_tests).
