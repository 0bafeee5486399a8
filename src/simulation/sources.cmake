# Sources of src/simulation/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/balise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/horloge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interpreteur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robots_simulateur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/simulateur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/damier.h
  ${CMAKE_CURRENT_LIST_DIR}/telecommande_simulateur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ports.h
  ${CMAKE_CURRENT_LIST_DIR}/simulateur.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sim1_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim1_window.h
)
