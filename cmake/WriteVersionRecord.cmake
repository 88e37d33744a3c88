# Writes the version record asset (assets/Version.json) from the project's version and the source
# revision. Run at every build: `cmake -DSOURCE_DIR=... -DVERSION=x.y.z -P WriteVersionRecord.cmake`.
# The file is rewritten only when its text changes, so an unchanged revision rebuilds nothing.
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 build)

set(branch "local")
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --abbrev-ref HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND NOT out STREQUAL "" AND NOT out STREQUAL "HEAD")
    set(branch "${out}")
  endif()
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always --dirty --abbrev=12 WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND NOT out STREQUAL "")
    set(commit "${out}")
  endif()
endif()
# The automated build's number, when a build service gives one.
set(number 0)
if(DEFINED ENV{AIRTURN_BUILD_NUMBER} AND "$ENV{AIRTURN_BUILD_NUMBER}" MATCHES "^[0-9]+$")
  set(number "$ENV{AIRTURN_BUILD_NUMBER}")
endif()
# Branch names may hold characters that JSON escapes; keep the record a plain, safe text.
string(REGEX REPLACE "[^A-Za-z0-9._/+-]" "_" branch "${branch}")
string(REGEX REPLACE "[^A-Za-z0-9._/+-]" "_" commit "${commit}")

set(text "{
  \"type\": \"VersionData\",
  \"name\": \"Version\",
  \"VersionMajor\": ${major},
  \"VersionMinor\": ${minor},
  \"VersionBuild\": ${build},
  \"CloudBuildNumber\": ${number},
  \"Branch\": \"${branch}\",
  \"CommitId\": \"${commit}\"
}
")
set(file "${SOURCE_DIR}/assets/Version.json")
if(EXISTS "${file}")
  file(READ "${file}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${file}" "${text}")
