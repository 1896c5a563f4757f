# `cmake --install` and the Debian package. The program folder goes to
# <prefix>/lib/bilanzo-invoice with every shipped file; the seeds of the data directory go to
# its seed/ folder, from which each user's data folder is filled at the first start
# (clients/InstalledProgram). A marker file tells the program that it runs installed; the
# build folder has none, so running from there keeps its data in build/bin/data.
set(INSTALL_PROGRAM_DIR lib/bilanzo-invoice)
set(APP_ID ch.bilanzo.Invoice)
set(STAGE_DIR ${CMAKE_BINARY_DIR}/install-stage)

file(WRITE ${STAGE_DIR}/installed-program
  "This program folder was installed; each user's data lives in ~/.local/share/Bilanzo.\n")
# The commands in <prefix>/bin are relative links into the program folder, so the program
# finds its folder (and its shipped files) from its own path.
file(MAKE_DIRECTORY ${STAGE_DIR}/bin)
foreach(program bilanzo-invoice bilanzo-rtf)
  file(CREATE_LINK ../${INSTALL_PROGRAM_DIR}/${program} ${STAGE_DIR}/bin/${program} SYMBOLIC)
endforeach()

install(TARGETS bilanzo-invoice bilanzo-rtf RUNTIME DESTINATION ${INSTALL_PROGRAM_DIR})
install(FILES
  ${PROGRAM_DIR}/empty.mdb ${PROGRAM_DIR}/emptyeng.mdb ${PROGRAM_DIR}/steuersatz.txt
  ${PROGRAM_DIR}/Post.txt ${PROGRAM_DIR}/Post-LICENSE.txt ${PROGRAM_DIR}/homepage.htm
  ${PROGRAM_DIR}/TemplateMain.rt0 ${STAGE_DIR}/installed-program
  DESTINATION ${INSTALL_PROGRAM_DIR})
install(DIRECTORY ${PROGRAM_DIR}/help ${PROGRAM_DIR}/Bilanzo DESTINATION ${INSTALL_PROGRAM_DIR})
install(FILES
  ${SEED_DIR}/Mand.mdb ${SEED_DIR}/mandeng.mdb ${SEED_DIR}/Mand_1.mdb ${SEED_DIR}/mand_1eng.mdb
  ${CMAKE_SOURCE_DIR}/data/shipped/Kunden.grd ${CMAKE_SOURCE_DIR}/data/shipped/Artikel.grd
  DESTINATION ${INSTALL_PROGRAM_DIR}/seed)
install(DIRECTORY ${SEED_DIR}/Mand_1.tpl DESTINATION ${INSTALL_PROGRAM_DIR}/seed)
install(FILES ${STAGE_DIR}/bin/bilanzo-invoice ${STAGE_DIR}/bin/bilanzo-rtf DESTINATION bin)

# The licence, where Debian keeps each package's: the copyright file names it, the common
# licence folder holds its text.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/bilanzo-invoice)

# Desktop integration: menu entry, icon in the hicolor theme, AppStream metadata.
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${PACKAGING_DIR}/${APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PACKAGING_DIR}/${APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PACKAGING_DIR}/icons/${APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PACKAGING_DIR}/icons/${APP_ID}-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${APP_ID}.png)
endforeach()

# The Debian package (scripts/package.sh). Shared-library dependencies are read off the
# executables by dpkg-shlibdeps; the plug-ins and fonts the program loads at run time are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bilanzo-invoice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Bilanzo)
set(CPACK_PACKAGE_CONTACT "Bilanzo <support@bilanzo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Invoicing for small businesses")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-sqlite, libqt6svg6, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Invoicing for small businesses\n Writes and keeps offers, order confirmations, delivery notes, invoices,\n credit notes, reminders, purchase orders, letters and labels from rich-text\n templates; keeps addresses, items, VAT codes and stock per client; posts\n invoices to the accounting program; German and English.")
include(CPack)
