# Installation and the Debian package (cpack -G DEB from the build folder).
#
# The programs and the files that belong beside them go together into one private folder,
# <libdir>/tarvokrm, with links in <bindir>: TarvoKRM looks for ServerCfg.ini, ProductCfg.ini,
# the user manual and krmsim beside its own executable (as on Windows), and on Linux that is the
# link's target, so no path in the code differs between a build, Windows and the package.
include(GNUInstallDirs)

set(KRM_INSTALL_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/tarvokrm)
set(KRM_PROGRAMS TarvoKRM krmctl)
if(TARGET krmsim)
  list(APPEND KRM_PROGRAMS krmsim)
endif()
install(TARGETS ${KRM_PROGRAMS} RUNTIME DESTINATION ${KRM_INSTALL_PRIVATE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/ServerCfg.ini ${PROJECT_SOURCE_DIR}/dist/ProductCfg.ini
        DESTINATION ${KRM_INSTALL_PRIVATE_DIR})
if(TARGET manual)
  install(FILES "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/TarvoKRM User Manual.pdf" DESTINATION ${KRM_INSTALL_PRIVATE_DIR})
endif()

# Relative links, so the package also works unpacked into another root (dpkg -x).
file(RELATIVE_PATH KRM_BIN_TO_PRIVATE /${CMAKE_INSTALL_BINDIR} /${KRM_INSTALL_PRIVATE_DIR})
set(KRM_LINK_DIR ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${KRM_LINK_DIR})
foreach(program ${KRM_PROGRAMS})
  file(CREATE_LINK ${KRM_BIN_TO_PRIVATE}/${program} ${KRM_LINK_DIR}/${program} SYMBOLIC)
  install(FILES ${KRM_LINK_DIR}/${program} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/tarvokrm.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/linux/tarvokrm.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME tarvokrm)
set(CPACK_PACKAGE_VENDOR "Tarvo")
set(CPACK_PACKAGE_CONTACT "Tarvo <support@tarvo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED video wall configuration: TarvoKRM, krmctl and the krmsim simulator")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Libraries from the programs' own links; Qt's plugins (SQLite driver, the platform plugins
# come with libqt5gui5) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5sql5-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)

if(KRM_BUILD_TESTS AND TARGET manual AND TARGET krmsim)
  add_test(NAME package_deb
    COMMAND bash ${PROJECT_SOURCE_DIR}/tools/package/check-package.sh ${CMAKE_BINARY_DIR} ${KRM_INSTALL_PRIVATE_DIR})
  set_tests_properties(package_deb PROPERTIES TIMEOUT 600)
endif()
