# Third-party libraries that Debian 12 does not ship in the form the build needs (rcheevos 11.6's
# client; Dear ImGui for Windows) come from Debian's own source packages, fetched by exact version
# at configure time and unpacked with dpkg-source. Nothing of theirs enters the repository.
#
# apt-get runs on a private source list, package lists and cache under SKQL_DEBIAN_SOURCES_DIR:
# the machine's own lists are neither read nor changed. Trust is the archive's: the index is
# checked against Debian's archive keyring and every file of the package against the index's
# hashes (apt), and dpkg-source checks the files against the .dsc again while unpacking. A copy
# once unpacked is reused by every build tree that names the same folder.

set(SKQL_DEBIAN_SOURCES_DIR "${CMAKE_SOURCE_DIR}/build/debian-sources" CACHE PATH
    "Where Debian's source packages are fetched and unpacked (shared by the build trees)")
set(SKQL_DEBIAN_ARCHIVE_URL "http://deb.debian.org/debian" CACHE STRING
    "The Debian archive the source packages are fetched from")
# Debian 13 (trixie) serves rcheevos 11.6; Debian 12 (bookworm) serves imgui 1.86.
set(SKQL_DEBIAN_SOURCE_SUITES "trixie;bookworm" CACHE STRING
    "The archive's suites searched for the source packages")
set(SKQL_DEBIAN_ARCHIVE_KEYRING "/usr/share/keyrings/debian-archive-keyring.gpg" CACHE FILEPATH
    "The keyring the archive's index is checked against")

# skql_debian_source(<package> <version> <out-var>): sets <out-var> to the folder of the unpacked
# source package (Debian's patches applied). Stops the configure with one line naming the
# package when it cannot be had (indented, which CMake prints as it stands, unwrapped).
function(skql_debian_source package version out_var)
  set(root ${SKQL_DEBIAN_SOURCES_DIR})
  set(tree ${root}/${package}_${version})
  set(${out_var} ${tree} PARENT_SCOPE)
  if(EXISTS ${tree}/.skql-unpacked)
    return()
  endif()

  file(MAKE_DIRECTORY ${root})
  # Build trees configured side by side share the folder: one fetches, the others wait for it.
  file(LOCK ${root}/.lock GUARD FUNCTION TIMEOUT 900 RESULT_VARIABLE lock_result)
  if(NOT lock_result STREQUAL "0")
    message(FATAL_ERROR " Debian source package ${package} ${version}: could not lock ${root} (${lock_result})")
  endif()
  if(EXISTS ${tree}/.skql-unpacked)
    return()
  endif()

  set(apt ${root}/apt)
  set(log ${root}/${package}_${version}.log)
  file(MAKE_DIRECTORY ${apt}/etc/sources.list.d ${apt}/etc/preferences.d ${apt}/lists/partial
       ${apt}/cache/archives/partial ${root}/downloads)
  set(list "")
  foreach(suite IN LISTS SKQL_DEBIAN_SOURCE_SUITES)
    string(APPEND list "deb-src [signed-by=${SKQL_DEBIAN_ARCHIVE_KEYRING}] ${SKQL_DEBIAN_ARCHIVE_URL} ${suite} main\n")
  endforeach()
  file(WRITE ${apt}/etc/sources.list.new "${list}")
  file(COPY_FILE ${apt}/etc/sources.list.new ${apt}/etc/sources.list ONLY_IF_DIFFERENT)
  # As root apt would hand the download to its sandbox user, who cannot write into a build tree;
  # unsigned or unverifiable indexes and files are refused whatever the machine's settings say.
  set(apt_options
    -o Dir::Etc::sourcelist=${apt}/etc/sources.list
    -o Dir::Etc::sourceparts=${apt}/etc/sources.list.d
    -o Dir::Etc::preferencesparts=${apt}/etc/preferences.d
    -o Dir::State::Lists=${apt}/lists
    -o Dir::Cache=${apt}/cache
    -o APT::Sandbox::User=root
    -o Acquire::AllowInsecureRepositories=false
    -o Acquire::AllowDowngradeToInsecureRepositories=false
    -o APT::Get::AllowUnauthenticated=false
    -q)

  string(REGEX REPLACE "^[0-9]+:" "" file_version "${version}")
  set(dsc ${root}/downloads/${package}_${file_version}.dsc)
  if(NOT EXISTS ${dsc})
    # The index is refreshed once per hour at most; a version the archive no longer lists under
    # the cached index gets one fresh try before the fetch fails.
    set(stamp ${apt}/lists/.skql-updated)
    set(fresh FALSE)
    set(updated_now FALSE)
    if(EXISTS ${stamp} AND EXISTS ${apt}/etc/sources.list)
      file(TIMESTAMP ${stamp} updated "%s" UTC)
      string(TIMESTAMP now "%s" UTC)
      math(EXPR age "${now} - ${updated}")
      if(age LESS 3600 AND ${stamp} IS_NEWER_THAN ${apt}/etc/sources.list)
        set(fresh TRUE)
      endif()
    endif()
    foreach(attempt RANGE 1)
      if(NOT fresh)
        execute_process(COMMAND apt-get ${apt_options} update
          RESULT_VARIABLE rc OUTPUT_FILE ${log} ERROR_FILE ${log}.update-err)
        file(READ ${log}.update-err update_err)
        file(APPEND ${log} "${update_err}")
        file(REMOVE ${log}.update-err)
        # apt-get update exits 0 on a warning such as an unreachable suite: a failure to reach
        # or verify an index shows as a W: or E: line, and the source step below then fails.
        if(NOT rc EQUAL 0)
          message(FATAL_ERROR " Debian source package ${package} ${version}: apt-get update failed (see ${log})")
        endif()
        file(TOUCH ${stamp})
        set(fresh TRUE)
        set(updated_now TRUE)
      endif()
      execute_process(COMMAND apt-get ${apt_options} --only-source --download-only source "${package}=${version}"
        WORKING_DIRECTORY ${root}/downloads
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
      file(APPEND ${log} "${out}${err}")
      if(rc EQUAL 0 AND EXISTS ${dsc})
        break()
      endif()
      if(updated_now)
        message(FATAL_ERROR " Debian source package ${package} ${version}: not fetched from ${SKQL_DEBIAN_ARCHIVE_URL} (suites ${SKQL_DEBIAN_SOURCE_SUITES}; see ${log})")
      endif()
      set(fresh FALSE)
    endforeach()
  endif()

  # Unpacked beside and renamed into place, so that an interrupted unpack is never taken for a
  # finished one.
  file(REMOVE_RECURSE ${tree}.partial)
  execute_process(COMMAND dpkg-source --require-strong-checksums -x ${dsc} ${tree}.partial
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(APPEND ${log} "${out}${err}")
  if(NOT rc EQUAL 0)
    file(REMOVE_RECURSE ${tree}.partial)
    message(FATAL_ERROR " Debian source package ${package} ${version}: dpkg-source could not unpack ${dsc} (see ${log})")
  endif()
  # dpkg-source leaves a link to the upstream tarball beside the tree it unpacks.
  file(GLOB stray_links ${root}/${package}_*.orig.tar.* ${root}/${package}_*.orig-*.tar.*)
  file(REMOVE ${stray_links})
  file(REMOVE_RECURSE ${tree})
  file(RENAME ${tree}.partial ${tree})
  file(TOUCH ${tree}/.skql-unpacked)
  message(STATUS "Debian source package ${package} ${version}: unpacked in ${tree}")
endfunction()
