# The executable imports only DLLs that every Windows system has: the C and C++ runtimes and
# winpthreads are linked in (-static), nothing has to lie beside it.
#   cmake -DOBJDUMP=... -DEXECUTABLE=... -P system_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${EXECUTABLE}" OUTPUT_VARIABLE headers
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
set(system KERNEL32.dll USER32.dll GDI32.dll COMCTL32.dll SHELL32.dll ADVAPI32.dll VERSION.dll
  IMM32.dll msvcrt.dll)
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOUPPER "${dll}" upper)
  set(known FALSE)
  foreach(allowed IN LISTS system)
    string(TOUPPER "${allowed}" allowed)
    if(upper STREQUAL allowed)
      set(known TRUE)
    endif()
  endforeach()
  if(NOT known)
    message(FATAL_ERROR "${EXECUTABLE} imports ${dll}, which is no system DLL")
  endif()
endforeach()
