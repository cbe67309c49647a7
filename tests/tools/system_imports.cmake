# The executable imports only DLLs that Windows never takes from the program's folder, where a
# downloaded DLL may lie beside an unzipped program: the KnownDLLs, which the system maps from its
# own folder whatever lies elsewhere, and COMCTL32, which the manifest takes from the side-by-side
# store. The C and C++ runtimes and winpthreads are linked in (-static).
#   cmake -DOBJDUMP=... -DEXECUTABLE=... -P system_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${EXECUTABLE}" OUTPUT_VARIABLE headers
  ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${EXECUTABLE}: ${status} ${errors}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
# Every executable imports KERNEL32 at least: no import at all means objdump read no table.
if(NOT imports)
  message(FATAL_ERROR "${OBJDUMP} shows no imported DLL of ${EXECUTABLE}")
endif()
# The KnownDLLs of Windows 10 and 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\
# KnownDLLs), without the WOW64 layer's own.
set(known_dlls ADVAPI32 CLBCATQ COMBASE COMDLG32 COML2 DIFXAPI GDI32 GDIPLUS IMAGEHLP IMM32
  KERNEL32 MSCTF MSVCRT NORMALIZ NSI OLE32 OLEAUT32 PSAPI RPCRT4 SECHOST SETUPAPI SHCORE SHELL32
  SHLWAPI USER32 WLDAP32 WS2_32)
set(allowed ${known_dlls} COMCTL32)
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOUPPER "${dll}" upper)
  string(REGEX REPLACE "[.]DLL$" "" upper "${upper}")
  list(FIND allowed "${upper}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${EXECUTABLE} imports ${dll}, which Windows may load from the "
      "program's folder: it is neither a KnownDLL nor COMCTL32")
  endif()
endforeach()
