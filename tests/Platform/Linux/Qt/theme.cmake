# Tests of the Qt/D-Bus/X11 backends of this area (add to tavrin_system_backends_tests).
