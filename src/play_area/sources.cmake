# Sources of src/play_area/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dessin_robot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dessin_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disposition_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_compacte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orientation_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dessin_robot.h
  ${CMAKE_CURRENT_LIST_DIR}/dessin_table.h
  ${CMAKE_CURRENT_LIST_DIR}/disposition_table.h
  ${CMAKE_CURRENT_LIST_DIR}/image_compacte.h
  ${CMAKE_CURRENT_LIST_DIR}/image_table.h
  ${CMAKE_CURRENT_LIST_DIR}/orientation_table.h
)
