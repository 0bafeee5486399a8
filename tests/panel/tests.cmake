velmora_test(panel/test_demarrage velmora_windows)
velmora_test(panel/test_liste_projets velmora_core)
target_compile_definitions(test_liste_projets PRIVATE FICHIER_AIDE="${CMAKE_BINARY_DIR}/VELMORA.HLP")
velmora_test(panel/test_panneau velmora_windows)
