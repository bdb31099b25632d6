# Workspace watcher tests.
