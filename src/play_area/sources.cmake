# Sources of src/play_area/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/disposition_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_simulateur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disposition_table.h
)
