# Core (Qt-free) code of the inputs controls.
