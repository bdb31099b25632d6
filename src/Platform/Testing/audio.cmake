# Fakes of this area.
target_sources(tavrin_platform_testing PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FakeAudioDevice.cpp
)
