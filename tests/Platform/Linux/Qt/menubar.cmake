# Tests of the Qt/X11 backends of the shell: menubar.
