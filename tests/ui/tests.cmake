velmora_test(ui/test_surface_dessin velmora_core)
velmora_test(ui/test_fenetres velmora_windows)
velmora_test(ui/test_lignes_texte velmora_core)
