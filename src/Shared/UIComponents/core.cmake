# Core (Qt-free) code of the shared UI components.
