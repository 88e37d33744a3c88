# The browser build: Debian's Emscripten, with the libraries that scripts/build-web-deps built
# into AIRTURN_WEB_DEPS (the prefix it prints). `make web` passes both.
find_program(AIRTURN_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${AIRTURN_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE _airturn_em_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Run by try_run and size checks: Emscripten's default passes a flag that Node 20 rejects.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/node-run CACHE FILEPATH
    "Runs Emscripten's output with the machine's Node")
include(${_airturn_em_root}/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's libc++ has coroutines only as <experimental/coroutine> (engine/core/StdCompat.h);
# a routine handing over to the one it awaits is a tail call, which WebAssembly must be told it
# may use (browsers from Chrome 112, Firefox 121, Safari 18.2).
set(CMAKE_CXX_FLAGS_INIT "-Wno-deprecated-experimental-coroutine -mtail-call")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mtail-call")

set(AIRTURN_WEB_DEPS "" CACHE PATH "The prefix of the browser build's libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AIRTURN_WEB_DEPS)
if(AIRTURN_WEB_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${AIRTURN_WEB_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${AIRTURN_WEB_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Debian's Node does not search the folder where Debian installs its modules, and the linker's
# JavaScript optimiser needs acorn from there.
find_path(AIRTURN_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(AIRTURN_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${AIRTURN_NODE_MODULES})
endif()
