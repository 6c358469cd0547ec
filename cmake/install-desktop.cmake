# Desktop integration for `cmake --install`: the menu entry, the icon and the file types.
include(GNUInstallDirs)
if(UNIX AND NOT APPLE)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The same picture for the pattern files, under the names the MIME types look for.
  foreach(type fig pat)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
            RENAME application-x-vantrel-${type}.svg)
  endforeach()
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/vantrel-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vantrel.xml)
  # The examples the README's command lines use, and the README itself.
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/examples/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel/examples)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
  # Refresh the databases when installing into a prefix that has them (not into a staging
  # DESTDIR, nor into the Debian package); failures are harmless.
  install(CODE "
    set(_data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    find_program(_umd update-mime-database)
    if(_umd AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
      execute_process(COMMAND \${_umd} \${_data}/mime OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_udd update-desktop-database)
    if(_udd AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
      execute_process(COMMAND \${_udd} \${_data}/applications OUTPUT_QUIET ERROR_QUIET)
    endif()" COMPONENT databases)
endif()
