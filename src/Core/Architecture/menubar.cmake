# Shell core: menubar.
