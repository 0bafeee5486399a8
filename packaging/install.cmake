# Installation (cmake --install build --prefix P) and the Debian package
# (package.sh, through CPack): the program and its tools under P/bin, the
# help under P/share/velmora, the desktop entry, the icon, the AppStream
# metadata and a manual page per command made from its --help.
include(GNUInstallDirs)

set(VELMORA_DATE_VERSION 2026-12-18)   # the day of the release of PROJECT_VERSION
set(VELMORA_MAINTENEUR "Équipe Velmora <equipe@velmora.example>")
set(paquet ${CMAKE_CURRENT_LIST_DIR})
set(sortie ${CMAKE_BINARY_DIR}/paquet)

install(TARGETS velmora velmora-match velmora-generer velmora-bench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/VELMORA.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)

configure_file(${paquet}/velmora.desktop.in ${sortie}/${VELMORA_ID_APPLICATION}.desktop @ONLY)
configure_file(${paquet}/velmora.metainfo.xml.in ${sortie}/${VELMORA_ID_APPLICATION}.metainfo.xml @ONLY)
install(FILES ${sortie}/${VELMORA_ID_APPLICATION}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${sortie}/${VELMORA_ID_APPLICATION}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${paquet}/icone/velmora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VELMORA_ID_APPLICATION}.svg)
foreach(taille IN ITEMS 16 22 24 32 48 64 128 256)
  install(FILES ${paquet}/icone/velmora-${taille}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
          RENAME ${VELMORA_ID_APPLICATION}.png)
endforeach()

# The manual pages, from each command's --help once it is built.
function(velmora_page_manuel commande resume)
  set(page ${CMAKE_BINARY_DIR}/paquet/${commande}.1.gz)
  add_custom_command(OUTPUT ${page}
    # (A sanitized build's leak report at exit is no concern of its help.)
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_manuel.sh $<TARGET_FILE:${commande}> ${commande}
            ${PROJECT_VERSION} "${resume}" ${page}
    DEPENDS ${commande} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page_manuel.sh
    COMMENT "Page de manuel de ${commande}" VERBATIM)
  add_custom_target(page_${commande} ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
velmora_page_manuel(velmora "simulateur de l'aire de jeu d'une compétition de robotique étudiante")
velmora_page_manuel(velmora-match "joue un match sans fenêtre et en affiche le résultat")
velmora_page_manuel(velmora-generer "produit le code PICBASIC d'une trajectoire enregistrée")
velmora_page_manuel(velmora-bench "mesure la durée des tics d'un match joué sans écran")

# What a Debian package must carry besides: the licence and the changes.
# The changelog's date is the release's, in the mail form it wants: the
# day's number from the civil calendar, and the clock set to it.
string(REPLACE "-" ";" jour ${VELMORA_DATE_VERSION})
list(GET jour 0 a)
list(GET jour 1 m)
list(GET jour 2 j)
string(REGEX REPLACE "^0" "" m ${m})
string(REGEX REPLACE "^0" "" j ${j})
if(m LESS_EQUAL 2)
  math(EXPR a "${a} - 1")
endif()
math(EXPR m "(${m} + 9) % 12")
math(EXPR jours "${a} * 365 + ${a} / 4 - ${a} / 100 + ${a} / 400 + (153 * ${m} + 2) / 5 + ${j} - 1 - 719468")
set(epoque "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR secondes "${jours} * 86400 + 43200")
set(ENV{SOURCE_DATE_EPOCH} ${secondes})
string(TIMESTAMP VELMORA_DATE_CHANGELOG "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${epoque}")
configure_file(${paquet}/changelog.in ${sortie}/changelog @ONLY)
add_custom_command(OUTPUT ${sortie}/changelog.gz
  COMMAND gzip -9n -c ${sortie}/changelog > ${sortie}/changelog.gz
  DEPENDS ${sortie}/changelog VERBATIM)
add_custom_target(changelog_paquet ALL DEPENDS ${sortie}/changelog.gz)
install(FILES ${paquet}/copyright ${sortie}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

# The Debian package. Its dependencies are those of the binaries (the Qt 6
# libraries), found by dpkg-shlibdeps, and what the program loads at run
# time: the toolkit's platform plugins and its French captions.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Équipe Velmora")
set(CPACK_PACKAGE_CONTACT ${VELMORA_MAINTENEUR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulateur de l'aire de jeu d'une compétition de robotique")
set(CPACK_PACKAGE_DESCRIPTION "Velmora dessine la table d'une compétition de robotique étudiante et
jusqu'à neuf robots à l'échelle, et joue leurs listes d'actions pendant un
match de 90 secondes. Il permet aussi de conduire un robot à la main et
d'enregistrer sa trajectoire, d'en produire le code PICBASIC du robot réel
et de dessiner la table d'un nouveau projet. Les commandes velmora-match,
velmora-generer et velmora-bench font le même travail sans fenêtre.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.velmora.example")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELMORA_MAINTENEUR})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
