# Shell view tests: panel (tavrin_shell_tests).
