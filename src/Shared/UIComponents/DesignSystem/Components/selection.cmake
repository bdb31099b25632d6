# Core (Qt-free) code of the selection controls.
