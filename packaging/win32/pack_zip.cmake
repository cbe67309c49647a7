# Packs the Windows zip so that one commit gives the same bytes in any folder, at any time and
# under any umask: every entry, and the executables' PE time stamp, carry the commit's time
# (cmake/KvintorSourceDate.cmake); the entries come in sorted order with fixed modes (programs
# 0755, other files 0644); and the zip's local times are written in UTC.
#   cmake -DZIP=... -DPACKAGE=... -DSTAGE=... -DSTRIP=... -DPROGRAMS=a.exe;b.exe
#         -DLANGUAGE_FILES=... -DREADME=... -DSOURCE_DIR=... -P pack_zip.cmake
include("${SOURCE_DIR}/cmake/KvintorSourceDate.cmake")
kvintor_source_date_epoch(epoch "${SOURCE_DIR}")

set(root "${STAGE}/${PACKAGE}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${root}/Lang")

set(entries "")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  # strip writes the current time into the PE header unless SOURCE_DATE_EPOCH says otherwise.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${epoch}
      "${STRIP}" -o "${root}/${name}" "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${root}/${name}" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  list(APPEND entries "${PACKAGE}/${name}")
endforeach()
foreach(file IN LISTS LANGUAGE_FILES)
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${root}/Lang/${name}")
  list(APPEND entries "${PACKAGE}/Lang/${name}")
endforeach()
file(COPY_FILE "${README}" "${root}/README.txt")
list(APPEND entries "${PACKAGE}/README.txt")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "[.]exe$")
    file(CHMOD "${STAGE}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()

# Files only: a folder named to the archiver would bring its files in the system's order.
list(SORT entries)
list(JOIN entries "\n" listing)
file(WRITE "${STAGE}/entries.txt" "${listing}\n")
file(REMOVE "${ZIP}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${epoch} TZ=UTC
    "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip --files-from=entries.txt
  WORKING_DIRECTORY "${STAGE}"
  COMMAND_ERROR_IS_FATAL ANY)
