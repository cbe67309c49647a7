# Run by cpack between filling its staging tree and packing it (CPACK_PRE_BUILD_SCRIPTS). The
# install makes its own folders 0755 (make_install_folders.cmake), but cpack makes the prefix's
# first folder itself, with the packager's umask, and the package takes each folder's mode from
# the tree. The tree is cpack's own: every folder in it becomes 0755.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "cpack's staging folder \"${CPACK_TEMPORARY_DIRECTORY}\" is missing")
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
