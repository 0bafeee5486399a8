# Sources of src/panel/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enregistrement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enregistrement.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.h
  ${CMAKE_CURRENT_LIST_DIR}/telecommande_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/telecommande_window.h
)
