# Sources of src/picbasic/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/emetteur_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/etiquettes_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generer_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emetteur_picbasic.h
  ${CMAKE_CURRENT_LIST_DIR}/etiquettes_picbasic.h
  ${CMAKE_CURRENT_LIST_DIR}/generer_picbasic.h
)
