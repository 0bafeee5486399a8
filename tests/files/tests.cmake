foreach(t IN ITEMS test_chargeur_robot test_chargeur_table test_chargeur_trajet test_grammaire
    test_parametres test_projet_defaut test_systeme_fichiers test_entrees_extremes test_emplacement_programme test_surveillance_fichiers)
  velmora_test(files/${t} velmora_core)
endforeach()
velmora_test(files/test_pannes_ecriture velmora_windows)
velmora_test(files/test_garde_banc velmora_core)
target_compile_definitions(test_garde_banc PRIVATE VELMORA_BANC="$<TARGET_FILE:velmora-bench>")
add_dependencies(test_garde_banc velmora-bench)
