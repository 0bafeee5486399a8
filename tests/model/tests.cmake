velmora_test(model/test_nombres velmora_core)
