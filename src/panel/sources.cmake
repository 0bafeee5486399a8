# Sources of src/panel/, by layer.
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.h
)
