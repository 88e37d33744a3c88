# Installs the build into a fresh prefix and plays the installed player from another working
# directory, where no assets folder is: it must find its own.
# cmake -DBUILD_DIR=... -DWORK=... -P InstallAndRun.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
foreach(file bin/airturn share/airturn/assets/scenes/Game.json share/airturn/assets/Version.json
             share/icons/hicolor/512x512/apps/airturn.png share/applications/airturn.desktop)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
file(READ "${prefix}/share/applications/airturn.desktop" entry)
if(NOT entry MATCHES "\nExec=${prefix}/bin/airturn\n")
  message(FATAL_ERROR "the desktop entry does not start the installed player:\n${entry}")
endif()

file(MAKE_DIRECTORY "${WORK}/elsewhere")
execute_process(COMMAND "${prefix}/bin/airturn" --headless --frames 60 --summary
                        --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}/elsewhere"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "{\"frames\":60,\"hash\":\"[0-9a-f]+\"")
  message(FATAL_ERROR "the installed player did not run (exit ${rc}):\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
