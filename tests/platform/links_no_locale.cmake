# Fails when a program links the C++ library's locale machinery or its filesystem library: on
# Windows either brings in every locale facet (some 600 KB), and nothing of ours needs them.
#   cmake -DNM=<nm> -DPROGRAMS=<program;...> -P links_no_locale.cmake
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${NM} ${program} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not list the symbols of ${program}")
  endif()
  # Any member of std::locale or anything in std::filesystem, in their mangled names.
  string(REGEX MATCHALL "_ZNK?St(6locale|10filesystem)[A-Za-z0-9_]*" found "${symbols}")
  if(found)
    list(REMOVE_DUPLICATES found)
    list(SUBLIST found 0 5 shown)
    message(FATAL_ERROR "${program} links the locale machinery, such as: ${shown}")
  endif()
endforeach()
