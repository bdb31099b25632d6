# Views (Qt) of the buttons controls, part of tavrin_ui.
target_sources(tavrin_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinButtonRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCaptionedButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinCardHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinChip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinIconButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinIconTile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinPressEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinPrimaryButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinSecondaryButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TavrinTextButton.cpp
)
