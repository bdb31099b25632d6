# Core (Qt-free) code of the buttons controls.
