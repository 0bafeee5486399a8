# Sources of src/picbasic/, by layer.
target_sources(velmora_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/emetteur_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/etiquettes_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generer_picbasic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emetteur_picbasic.h
  ${CMAKE_CURRENT_LIST_DIR}/etiquettes_picbasic.h
  ${CMAKE_CURRENT_LIST_DIR}/generer_picbasic.h
)
target_sources(velmora_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dialog_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ouvgeneration_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/visualiser_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_window.h
  ${CMAKE_CURRENT_LIST_DIR}/ouvgeneration_window.h
  ${CMAKE_CURRENT_LIST_DIR}/visualiser_window.h
)
