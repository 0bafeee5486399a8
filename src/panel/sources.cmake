# Sources of src/panel/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/document_aide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document_aide.h
  ${CMAKE_CURRENT_LIST_DIR}/liste_projets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/liste_projets.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/aide_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aide_window.h
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/foption_window.h
  ${CMAKE_CURRENT_LIST_DIR}/telecommande_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/telecommande_window.h
  ${CMAKE_CURRENT_LIST_DIR}/ouvrir_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ouvrir_window.h
  ${CMAKE_CURRENT_LIST_DIR}/sim1_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim1_window.h
  ${CMAKE_CURRENT_LIST_DIR}/chronologie_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chronologie_window.h
  ${CMAKE_CURRENT_LIST_DIR}/deplacements_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deplacements_window.h
  ${CMAKE_CURRENT_LIST_DIR}/controle_course_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controle_course_window.h
  ${CMAKE_CURRENT_LIST_DIR}/journal_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journal_window.h
)

# The help file goes beside the program.
configure_file(${CMAKE_CURRENT_LIST_DIR}/VELMORA.HLP ${CMAKE_BINARY_DIR}/VELMORA.HLP COPYONLY)
