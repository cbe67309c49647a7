# One code page's corpus read by kvintor-lng: its dump must hash to the committed value, the same
# on every system, so that the Linux and the Windows build read language files alike.
#   cmake -DCODE_PAGE=932 -DGENERATOR=... -DLNG=... [-DEMULATOR=a|b|c] -DHASHES=file -DWORK=dir
#         -P codepage_corpus.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(MAKE_DIRECTORY "${WORK}")
set(corpus "${WORK}/cp${CODE_PAGE}.lng")
set(dump "${WORK}/cp${CODE_PAGE}.json")
execute_process(COMMAND ${emulator} "${GENERATOR}" ${CODE_PAGE} "${corpus}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "writing the corpus failed: ${status}")
endif()
execute_process(COMMAND ${emulator} "${LNG}" dump "${corpus}"
  OUTPUT_FILE "${dump}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kvintor-lng dump failed: ${status}")
endif()
file(SHA256 "${dump}" actual)
file(STRINGS "${HASHES}" lines REGEX "^${CODE_PAGE} ")
string(REGEX REPLACE "^[0-9]+ " "" expected "${lines}")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "The reading of code page ${CODE_PAGE} changed: ${dump} hashes to\n"
    "${CODE_PAGE} ${actual}\nwhere ${HASHES} says\n${CODE_PAGE} ${expected}\n"
    "Both builds must give the same reading; after a deliberate change, put the new line into "
    "the file once both agree.")
endif()
