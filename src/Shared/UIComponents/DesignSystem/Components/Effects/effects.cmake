# Core (Qt-free) maths of the light effects.
