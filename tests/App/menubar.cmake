# Shell view tests: menubar (tavrin_shell_tests).
