# Shell core: panel.
