foreach(t IN ITEMS test_damier test_dessin_robot test_horloge test_horloge_seule test_interpreteur
                   test_interpreteur_seul test_match test_regles_pas)
  velmora_test(simulation/${t} velmora_core)
endforeach()

# Following a run: warnings, speed, traced paths, per-tick rows.
foreach(t IN ITEMS test_avertissements test_cadence test_chronologie test_image_png test_traces_trajets)
  velmora_test(simulation/${t} velmora_core)
endforeach()
velmora_test(simulation/test_velmora_match velmora_core)
target_compile_definitions(test_velmora_match PRIVATE VELMORA_MATCH="$<TARGET_FILE:velmora-match>")
add_dependencies(test_velmora_match velmora-match)
velmora_test(simulation/test_controle_course_window velmora_windows)
velmora_test(simulation/test_velmora_match_moments velmora_core)
target_compile_definitions(test_velmora_match_moments PRIVATE VELMORA_MATCH="$<TARGET_FILE:velmora-match>")
add_dependencies(test_velmora_match_moments velmora-match)
target_compile_definitions(test_chronologie PRIVATE VELMORA_SOURCES="${CMAKE_SOURCE_DIR}")
