foreach(t IN ITEMS test_depot_item test_fichier_dessin test_surface_edition)
  velmora_test(editor/${t} velmora_core)
endforeach()
velmora_test(editor/test_fenetres_editeur velmora_windows)
# The editor in the real program under Xvfb: drag and drop with the mouse,
# saving a table and a robot, the simulator loading them and their match.
add_test(NAME smoke_editeur COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/smoke_editeur.sh $<TARGET_FILE:velmora>
         $<TARGET_FILE:velmora-match>)
set_tests_properties(smoke_editeur PROPERTIES TIMEOUT 120)
