# Tests of the light effects' maths (tavrin_theme_tests).
target_sources(tavrin_theme_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AuroraLayerModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LightEffectModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitterModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseLayerModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveLayerModelTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizBackgroundStyleTests.cpp
)
