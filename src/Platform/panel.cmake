# Stand-ins of the shell: panel.
# GlobalClickMonitor is an interface only.
