# Run by cpack after it packs (CPACK_POST_BUILD_SCRIPTS). CPack writes the three members of a
# .deb (debian-binary, control.tar.gz, data.tar.gz) as files of the packager's umask and copies
# their modes into the package's ar headers, so that the umask would change its bytes. Each
# header's mode becomes 0644, as dpkg-deb writes it; dpkg reads no member's mode.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "[.]deb$")
    continue()
  endif()
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  file(SIZE "${package}" total)
  # Each member: a 60-byte header (name 16, time 12, owner 6, group 6, mode 8, size 10,
  # end 2), then its bytes, padded to an even length.
  set(offset 8)
  while(offset LESS total)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no member header at byte ${offset}")
    endif()
    math(EXPR mode_at "${offset} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
        sh "${package}" ${mode_at}
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
