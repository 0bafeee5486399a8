# Sources of src/ui/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/carte_tuiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_dessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/minuterie_precise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/garde_modale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lignes_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carte_tuiles.h
  ${CMAKE_CURRENT_LIST_DIR}/surface_dessin.h
  ${CMAKE_CURRENT_LIST_DIR}/minuterie_precise.h
  ${CMAKE_CURRENT_LIST_DIR}/garde_modale.h
  ${CMAKE_CURRENT_LIST_DIR}/placement.h
  ${CMAKE_CURRENT_LIST_DIR}/lignes_texte.h
  ${CMAKE_CURRENT_LIST_DIR}/services.h
  ${CMAKE_CURRENT_LIST_DIR}/twips.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/qt_listes_fichiers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_listes_fichiers.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_placement.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_services.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_widgets.h
)
