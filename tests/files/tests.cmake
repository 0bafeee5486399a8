foreach(t IN ITEMS test_chargeur_robot test_chargeur_table test_chargeur_trajet test_grammaire
    test_parametres test_projet_defaut test_systeme_fichiers)
  velmora_test(files/${t} velmora_core)
endforeach()
velmora_test(files/test_pannes_ecriture velmora_windows)
