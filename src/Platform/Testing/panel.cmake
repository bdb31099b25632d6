# Fakes of the shell: panel.
# FakeGlobalClickMonitor is header-only.
