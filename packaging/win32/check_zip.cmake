# Unpacks the Windows zip and checks that it holds exactly what a user needs, under one folder:
# the two executables, each importing only system DLLs, the shipped language file unchanged,
# and a README with CRLF line ends that names the version.
#   cmake -DZIP=... -DPACKAGE=... -DOBJDUMP=... -DLANG_DIR=... -DWORK=... -DIMPORTS=...
#         -P check_zip.cmake
file(REMOVE_RECURSE "${WORK}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${WORK}")

file(GLOB_RECURSE files RELATIVE "${WORK}" LIST_DIRECTORIES FALSE "${WORK}/*")
list(SORT files)
set(expected
  ${PACKAGE}/Lang/English.lng ${PACKAGE}/README.txt ${PACKAGE}/kvintor-calculator.exe
  ${PACKAGE}/kvintor-lng.exe)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the zip holds:\n  ${files}\ninstead of:\n  ${expected}")
endif()
set(root "${WORK}/${PACKAGE}")

foreach(program kvintor-calculator.exe kvintor-lng.exe)
  set(EXECUTABLE "${root}/${program}")
  include("${IMPORTS}")
  execute_process(COMMAND "${OBJDUMP}" -h "${EXECUTABLE}" OUTPUT_VARIABLE sections)
  if(sections MATCHES "[.]debug_")
    message(FATAL_ERROR "${program} is not stripped")
  endif()
endforeach()

file(SHA256 "${LANG_DIR}/English.lng" shipped)
file(SHA256 "${root}/Lang/English.lng" packed)
if(NOT shipped STREQUAL packed)
  message(FATAL_ERROR "Lang/English.lng in the zip differs from the shipped file")
endif()

file(READ "${root}/README.txt" readme HEX)
# Every line feed (0a) must follow a carriage return (0d); hex digits pair from the start.
string(REGEX MATCHALL "(..)" bytes "${readme}")
set(previous "")
foreach(byte IN LISTS bytes)
  if(byte STREQUAL "0a" AND NOT previous STREQUAL "0d")
    message(FATAL_ERROR "README.txt has a line end without CR")
  endif()
  set(previous "${byte}")
endforeach()
file(READ "${root}/README.txt" text)
string(REGEX MATCH "^[^\r]*" title "${text}")
if(NOT title MATCHES "[0-9]+[.][0-9]+[.][0-9]+[.][0-9]+")
  message(FATAL_ERROR "README.txt's first line names no version: ${title}")
endif()
message(STATUS "${ZIP}: ${files}")
