# Run at install time before anything is installed: makes each missing part of every folder in
# KVINTOR_INSTALL_FOLDERS (relative to the prefix) and of the prefix itself, mode 0755. CMake
# makes folders with the mode it is told masked by the installer's umask, so that under 027 or
# 077 others could not reach the program or its Lang folder. Folders that already exist are
# left alone: they are not ours.
set(root "$ENV{DESTDIR}")
string(REGEX REPLACE "/+$" "" root "${root}")
foreach(folder IN LISTS KVINTOR_INSTALL_FOLDERS)
  string(REGEX REPLACE "^/+" "" within "${CMAKE_INSTALL_PREFIX}/${folder}")
  string(REPLACE "/" ";" parts "${within}")
  set(path "${root}")
  foreach(part IN LISTS parts)
    string(APPEND path "/${part}")
    if(NOT IS_DIRECTORY "${path}")
      file(MAKE_DIRECTORY "${path}")
      file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
        GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endforeach()
