# What `cmake --install` puts in place, in the usual folders of the prefix: the game (installed with its
# target in app/), its assets, a desktop entry and its icon.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${EC_INSTALL_ASSETSDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/errandcity.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/errandcity.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
