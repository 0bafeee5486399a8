# Sources of src/editor/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/elements_dessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fichier_dessin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_edition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/elements_dessin.h
  ${CMAKE_CURRENT_LIST_DIR}/fichier_dessin.h
  ${CMAKE_CURRENT_LIST_DIR}/surface_edition.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dessinrobot_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dessintable_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/foutil_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glisser_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nouveauprojet_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dessinrobot_window.h
  ${CMAKE_CURRENT_LIST_DIR}/dessintable_window.h
  ${CMAKE_CURRENT_LIST_DIR}/foutil_window.h
  ${CMAKE_CURRENT_LIST_DIR}/glisser_window.h
  ${CMAKE_CURRENT_LIST_DIR}/nouveauprojet_window.h
)
