# Sources of src/pilotage/: the remote control's rules and the recording.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enregistrement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enregistrement.h
)
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/regles_telecommande.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regles_telecommande.h
)
