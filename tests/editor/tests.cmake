foreach(t IN ITEMS test_depot_item test_fichier_dessin test_surface_edition)
  velmora_test(editor/${t} velmora_core)
endforeach()
velmora_test(editor/test_fenetres_editeur velmora_windows)
