# Shell core tests: menubar (tavrin_foundation_tests).
