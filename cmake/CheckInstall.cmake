# Installs the build into PREFIX and checks what a freedesktop system needs there.
# Run as: cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

foreach(f bin/vantrel
          ${GUI_DIR}/vantrel-cli.so
          ${GUI_DIR}/vantrel-gui.so
          share/applications/vantrel.desktop
          share/icons/hicolor/scalable/apps/vantrel.svg
          share/icons/hicolor/scalable/mimetypes/application-x-vantrel-fig.svg
          share/icons/hicolor/scalable/mimetypes/application-x-vantrel-pat.svg
          share/doc/vantrel/examples/KVXR-directional.fig
          share/mime/packages/vantrel.xml)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${PREFIX}/bin" OR IS_DIRECTORY "${PREFIX}/bin/vantrel")
  message(FATAL_ERROR "bin/vantrel is not a program file")
endif()

# The entry starts the installed program by name and claims the pattern types.
file(READ "${PREFIX}/share/applications/vantrel.desktop" entry)
foreach(line "Exec=vantrel %f" "Icon=vantrel" "MimeType=application/x-vantrel-fig;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "vantrel.desktop lacks \"${line}\"")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/vantrel.desktop"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc)
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()

# The file types reach the prefix's MIME database (built by the install step).
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  file(READ "${PREFIX}/share/mime/globs2" globs)
  foreach(glob "application/x-vantrel-fig:*.fig" "application/x-vantrel-pat:*.pat")
    string(FIND "${globs}" "${glob}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the MIME database lacks ${glob}")
    endif()
  endforeach()
endif()

# A desktop that reads the prefix (its bin on the PATH, as /usr/local/bin is)
# opens pattern files with the installed entry and leaves drawings alone.
find_program(GIO gio)
if(UPDATE_MIME AND GIO)
  set(env "PATH=${PREFIX}/bin:$ENV{PATH}" "XDG_DATA_HOME=${PREFIX}/no-user-data"
          "XDG_CONFIG_HOME=${PREFIX}/no-user-config" "XDG_DATA_DIRS=${PREFIX}/share:/usr/share")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "${GIO}" mime application/x-vantrel-fig
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "vantrel.desktop" at)
  if(at LESS 0)
    message(FATAL_ERROR "no desktop handler for the pattern type:\n${out}")
  endif()
  file(WRITE "${PREFIX}/probe/pattern.FIG" "Town~CALL~1~\n1,1\n")
  file(WRITE "${PREFIX}/probe/drawing.fig" "#FIG 3.2\nLandscape\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "${GIO}" info -a standard::content-type
                          "${PREFIX}/probe/pattern.FIG" "${PREFIX}/probe/drawing.fig"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT out MATCHES "content-type: application/x-vantrel-fig.*content-type: image/x-xfig")
    message(FATAL_ERROR "file types in the prefix:\n${out}")
  endif()
endif()
# The installed program finds its modules: a drawing command (through the command-line
# module, then the gui module) works from the prefix.
file(WRITE "${PREFIX}/probe/render.pat" "1,1\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                        "${PREFIX}/bin/vantrel" render "${PREFIX}/probe/render.pat"
                        -o "${PREFIX}/probe/render.jsonl"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc OR NOT EXISTS "${PREFIX}/probe/render.jsonl")
  message(FATAL_ERROR "the installed program cannot render (${rc}):\n${out}")
endif()
message(STATUS "installed layout is complete in ${PREFIX}")
