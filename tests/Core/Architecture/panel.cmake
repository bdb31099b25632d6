# Shell core tests: panel (tavrin_foundation_tests).
