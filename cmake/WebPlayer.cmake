# The player as a page: build/web/ holds airturn.js, airturn.wasm, airturn.data (the assets, at
# the path the desktop build reads them from) and the page of web/.
set(AIRTURN_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page goes")
set(AIRTURN_WEB_OUT ${AIRTURN_WEB_SITE})
set_target_properties(airturn PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${AIRTURN_WEB_OUT} SUFFIX ".js")
target_link_options(airturn PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  # The page starts the game; it calls main when the data has arrived.
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,FS]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sEXIT_RUNTIME=0
  -lidbfs.js
  # SHELL: keeps each flag with its value (CMake folds repeated options into one otherwise).
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.md")

# The page, its manifest, icons and service worker, stamped with the version record so that a
# new build replaces what a browser cached of the old one.
add_custom_command(TARGET airturn POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${AIRTURN_WEB_OUT}
          -P ${PROJECT_SOURCE_DIR}/cmake/WriteWebSite.cmake
  COMMENT "Web page" VERBATIM)
