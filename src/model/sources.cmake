# Sources of src/model/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/code_action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/num16.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/code_action.h
  ${CMAKE_CURRENT_LIST_DIR}/couleur.h
  ${CMAKE_CURRENT_LIST_DIR}/modele_table.h
  ${CMAKE_CURRENT_LIST_DIR}/num16.h
  ${CMAKE_CURRENT_LIST_DIR}/robots.h
  ${CMAKE_CURRENT_LIST_DIR}/texte.h
)
