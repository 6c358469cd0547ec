# Desktop integration for `cmake --install`: the menu entry, the icon and the file types.
include(GNUInstallDirs)
if(UNIX AND NOT APPLE)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vantrel.xml)
  # Refresh the databases when installing into a prefix that has them; failures are harmless.
  install(CODE "
    set(_data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    find_program(_umd update-mime-database)
    if(_umd AND NOT \"\$ENV{DESTDIR}\")
      execute_process(COMMAND \${_umd} \${_data}/mime OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_udd update-desktop-database)
    if(_udd AND NOT \"\$ENV{DESTDIR}\")
      execute_process(COMMAND \${_udd} \${_data}/applications OUTPUT_QUIET ERROR_QUIET)
    endif()")
endif()
