# Tests of the Qt-free Linux backends of this area (add to tavrin_platform_tests).
