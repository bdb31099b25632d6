# Stand-ins of the shell: panel.
