# Core (Qt-free) code of the shared components.
