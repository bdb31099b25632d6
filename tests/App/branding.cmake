# Shell view tests: branding (tavrin_shell_tests).
