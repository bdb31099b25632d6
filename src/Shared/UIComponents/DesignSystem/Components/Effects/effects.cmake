# Core (Qt-free) maths of the light effects.
target_sources(tavrin_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AuroraLayerModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LightEffectModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleEmitterModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PulseLayerModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaveLayerModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizBackgroundStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZodizLightEffect.cpp
)
