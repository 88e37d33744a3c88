# Warnings are errors for our own code only; system headers are included as SYSTEM.
set(AIRTURN_WARNINGS -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Werror)

function(airturn_apply_options target)
  target_compile_options(${target} PRIVATE ${AIRTURN_WARNINGS})
  if(AIRTURN_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# airturn_unity(<target> <sources...>): the target compiles its sources 16 to a file. Each batch
# is a generated file that includes its members by their path in the source tree, so that it reads
# the same in every clone and a compiler cache shared between clones finds it (CMake's own unity
# files name their members by absolute path).
function(airturn_unity target)
  set(batches)
  set(text "")
  set(count 0)
  list(LENGTH ARGN total)
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND text "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${total} - ${count}")
    math(EXPR filled "${count} % 16")
    if(filled EQUAL 0 OR left EQUAL 0)
      list(LENGTH batches index)
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/${target}.unity/${index}.cpp)
      # Rewritten only when its list changes: an unchanged batch is not recompiled.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}")
      list(APPEND batches ${batch})
      set(text "")
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# Test code is compiled for debugging, not speed: in an optimised build the code under test keeps
# its optimisation and the tests compile in half the time.
function(airturn_test_options target)
  airturn_apply_options(${target})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
endfunction()

# airturn_module(<target> <folder> [FLAT] [DEPS our targets...] [LIBS system targets...])
# The library is every .cpp of the folder (sub-folders are back-ends or parts of it); with FLAT
# only the folder's own files (its sub-folders are modules of their own).
function(airturn_module target dir)
  cmake_parse_arguments(M "FLAT" "" "DEPS;LIBS" ${ARGN})
  if(M_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  # Each build compiles its own platform's back-ends: sdl/ on the desktop, web/ in the browser.
  if(EMSCRIPTEN)
    set(other_platform sdl)
  else()
    set(other_platform web)
  endif()
  set(kept)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/${dir} ${source})
    if(NOT relative MATCHES "(^|/)${other_platform}/")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(sources ${kept})
  if(NOT sources)
    # A folder that is still all headers (or not written yet).
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_LIBS})
    return()
  endif()
  if(AIRTURN_UNITY)
    add_library(${target} STATIC)
    airturn_unity(${target} ${sources})
  else()
    add_library(${target} STATIC ${sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
  airturn_apply_options(${target})
endfunction()

# airturn_tests(<name> <folder> DEPS targets...): one GoogleTest program per test folder.
function(airturn_tests name dir)
  cmake_parse_arguments(T "SHOWS_WINDOWS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name})
  # A test program's files are compiled together: they share most of their headers, and the code
  # under test still compiles file by file.
  airturn_unity(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} airturn_test_support GTest::gmock GTest::gtest_main)
  airturn_test_options(${name})
  set(lock)
  if(T_SHOWS_WINDOWS)
    # A shown window takes the display's focus, and losing it cancels the other window's touches.
    set(lock RESOURCE_LOCK shown_window)
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "AIRTURN_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${lock})
endfunction()

# airturn_bench(<name> <file> DEPS targets...)
function(airturn_bench name file)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/${file})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  airturn_apply_options(${name})
endfunction()
