# Stand-ins of the shell: menubar.
