# Workspace watcher.
