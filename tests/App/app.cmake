# Shell view tests: single instance (tavrin_shell_tests).
