# The Debian package: `cpack -G DEB` in the build folder. The game goes to /usr/bin and finds
# its data and generated assets in /usr/share/bowrider beside it.
install(TARGETS bowrider RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/bowrider/data)
# The stamps only tell the build the assets are fresh.
install(DIRECTORY ${BOWRIDER_ASSET_DIR}/ DESTINATION share/bowrider/assets
        PATTERN ".*.stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/tools/package/bowrider.desktop DESTINATION share/applications)
install(FILES ${BOWRIDER_ASSET_DIR}/Sprites/App/Icon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME bowrider.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bowrider)
set(CPACK_PACKAGE_VENDOR "Bowrider")
set(CPACK_PACKAGE_CONTACT "Bowrider developers <bowrider@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D archery game")
set(CPACK_PACKAGE_DESCRIPTION "Bowrider is a 2D archery game: 300 campaign levels, a bird hunt, heroes to level up.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The debug info is for developers; the installed game does without it.
set(CPACK_STRIP_FILES ON)
# Text falls back to the system's DejaVu font when data/ ships none.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)

if(BOWRIDER_TESTS)
  # Packs the built tree, unpacks it into a temporary root and plays it from elsewhere.
  add_test(NAME package.InstallsAndRuns
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.InstallsAndRuns PROPERTIES TIMEOUT 300)
endif()
