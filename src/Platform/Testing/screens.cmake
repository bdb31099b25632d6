# Fakes of this area.
# FakeScreens, FakePointerMonitor, FakeScrollWheelMonitor and FakeHaptics are header-only.
