# The browser build's libraries: those scripts/build-web-deps built (found through the pkg-config
# files of its prefix), and what Emscripten brings: WebGL2 for OpenGL, its OpenAL over Web Audio,
# the HTML5 API for the page's events. There is no SDL and no libepoxy here; the sdl/ back-ends
# are not compiled (cmake/Modules.cmake), so nothing of them is linked.
if(NOT AIRTURN_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs AIRTURN_WEB_DEPS: the prefix that "
                      "scripts/build-web-deps prints (make web passes it)")
endif()

foreach(lib BULLET:bullet FREETYPE:freetype2 HARFBUZZ:harfbuzz IMGUI:imgui STB:stb
            SNDFILE:sndfile VORBISFILE:vorbisfile SODIUM:libsodium FMT:fmt)
  string(REPLACE ":" ";" pair ${lib})
  list(GET pair 0 var)
  list(GET pair 1 module)
  pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${module})
endforeach()

# Header-only, copied into the prefix from the same Debian packages the desktop build uses.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${AIRTURN_WEB_DEPS}/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${AIRTURN_WEB_DEPS}/include)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)
# Emscripten's GL and the page's own events come with every link: nothing to name.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
