# Copies the page of web/ beside the player's .js, .wasm and .data, and stamps the service
# worker and the page with the build's version: the version record plus a digest of what was
# built, so that every new build (even of one revision) replaces what browsers cached.
# `cmake -DSOURCE_DIR=... -DOUT=... -P WriteWebSite.cmake`
file(READ "${SOURCE_DIR}/assets/Version.json" record)
string(JSON major GET "${record}" VersionMajor)
string(JSON minor GET "${record}" VersionMinor)
string(JSON build GET "${record}" VersionBuild)
string(JSON commit GET "${record}" CommitId)
set(digests "")
foreach(part airturn.js airturn.wasm airturn.data)
  file(SHA256 "${OUT}/${part}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(version "${major}.${minor}.${build}-${commit}-${digest}")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/web" "${SOURCE_DIR}/web/*")
foreach(f ${files})
  if(f MATCHES "\\.(html|js|webmanifest)$")
    file(READ "${SOURCE_DIR}/web/${f}" text)
    string(REPLACE "@AIRTURN_VERSION@" "${version}" text "${text}")
    file(WRITE "${OUT}/${f}" "${text}")
  else()
    configure_file("${SOURCE_DIR}/web/${f}" "${OUT}/${f}" COPYONLY)
  endif()
endforeach()
file(WRITE "${OUT}/version.txt" "${version}\n")
