# A test that `cmake --install` puts the program, its desktop entry, its icon and
# the pattern file types where a Linux desktop looks for them.
if(UNIX AND NOT APPLE)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install-check -DGUI_DIR=${VANTREL_GUI_INSTALL_DIR}
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
endif()
