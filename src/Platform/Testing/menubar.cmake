# Fakes of the shell: menubar.
