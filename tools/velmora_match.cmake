# velmora-match: one match played headlessly for its numbers (final poses,
# warnings, per-tick rows), built beside the program (build/velmora-match).
# Links the core alone.
add_executable(velmora-match ${CMAKE_CURRENT_LIST_DIR}/velmora_match.cpp ${CMAKE_CURRENT_LIST_DIR}/options_match.cpp)
target_link_libraries(velmora-match PRIVATE velmora_core)
set_target_properties(velmora-match PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
