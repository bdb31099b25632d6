# Fakes of the shell: panel.
