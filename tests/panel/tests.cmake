velmora_test(panel/test_demarrage velmora_windows)
velmora_test(panel/test_enregistrement velmora_core)
velmora_test(panel/test_telecommande velmora_windows)
velmora_test(panel/test_liste_projets velmora_core)
target_compile_definitions(test_liste_projets PRIVATE FICHIER_AIDE="${CMAKE_BINARY_DIR}/VELMORA.HLP")
velmora_test(panel/test_panneau velmora_windows)
velmora_test(panel/test_aide velmora_windows)
# A FIFO or a device that the viewer would wait on or read whole fails the
# test at this bound instead of hanging it.
set_tests_properties(test_aide PROPERTIES TIMEOUT 120)
velmora_test(panel/test_chronologie_window velmora_windows)
velmora_test(panel/test_correctifs_debogueur velmora_windows)
velmora_test(panel/test_images_fenetre velmora_windows)
