# velmora-generer: the PICBASIC emitter of "Générer" for scripts, built
# beside the program (build/velmora-generer). Links the core alone.
add_executable(velmora-generer ${CMAKE_CURRENT_LIST_DIR}/velmora_generer.cpp)
target_link_libraries(velmora-generer PRIVATE velmora_core)
set_target_properties(velmora-generer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
