# Sources of src/files/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_robot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_trajet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emplacement_programme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fichier_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fichiers_projet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ligne_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parametres.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projet_defaut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surveillance_fichiers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surveillance_fichiers.h
  ${CMAKE_CURRENT_LIST_DIR}/systeme_fichiers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auteurs.h
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_robot.h
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_table.h
  ${CMAKE_CURRENT_LIST_DIR}/chargeur_trajet.h
  ${CMAKE_CURRENT_LIST_DIR}/emplacement_programme.h
  ${CMAKE_CURRENT_LIST_DIR}/fichier_texte.h
  ${CMAKE_CURRENT_LIST_DIR}/fichiers_projet.h
  ${CMAKE_CURRENT_LIST_DIR}/ligne_config.h
  ${CMAKE_CURRENT_LIST_DIR}/parametres.h
  ${CMAKE_CURRENT_LIST_DIR}/projet_defaut.h
  ${CMAKE_CURRENT_LIST_DIR}/systeme_fichiers.h
)
