# Sources of src/simulation/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/damier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/etat_simulateur.h
  ${CMAKE_CURRENT_LIST_DIR}/horloge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fin_programme.h
  ${CMAKE_CURRENT_LIST_DIR}/horloge.h
  ${CMAKE_CURRENT_LIST_DIR}/interpreteur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interpreteur.h
  ${CMAKE_CURRENT_LIST_DIR}/ligne_etat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ligne_etat.h
  ${CMAKE_CURRENT_LIST_DIR}/regles_pas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regles_pas.h
  ${CMAKE_CURRENT_LIST_DIR}/simulateur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damier.h
  ${CMAKE_CURRENT_LIST_DIR}/ports.h
  ${CMAKE_CURRENT_LIST_DIR}/simulateur.h
)

# Following a run beyond the match: warnings, traced paths, speed, per-tick rows.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/avertissements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cadence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lignes_trace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/suivi_course.cpp
  ${CMAKE_CURRENT_LIST_DIR}/traces_trajets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avertissements.h
  ${CMAKE_CURRENT_LIST_DIR}/cadence.h
  ${CMAKE_CURRENT_LIST_DIR}/lignes_trace.h
  ${CMAKE_CURRENT_LIST_DIR}/observateur_course.h
  ${CMAKE_CURRENT_LIST_DIR}/source_course.h
  ${CMAKE_CURRENT_LIST_DIR}/suivi_course.h
  ${CMAKE_CURRENT_LIST_DIR}/traces_trajets.h
)
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/image_png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_png.h
)
