# The time that packages stamp on what they hold, so that one commit gives the same bytes
# whenever it is built: SOURCE_DATE_EPOCH when the caller sets it (as Debian's reproducible
# builds do), else the time of the commit checked out, else, in a tree without git (a source
# archive, whose files carry the commit's time), the time of the top-level CMakeLists.txt.
# Read when packing, not when configuring, so that a new commit needs no new configure.

# kvintor_source_date_epoch(out source_dir): seconds since 1970 into out.
function(kvintor_source_date_epoch out source_dir)
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
    endif()
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  if(EXISTS "${source_dir}/.git")
    find_program(KVINTOR_GIT git)
    if(KVINTOR_GIT)
      execute_process(COMMAND "${KVINTOR_GIT}" -C "${source_dir}" log -1 --format=%ct
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
        set(${out} "${commit_time}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()
  file(TIMESTAMP "${source_dir}/CMakeLists.txt" file_time "%s" UTC)
  set(${out} "${file_time}" PARENT_SCOPE)
endfunction()
