# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix-threads variant, for
# std::thread and std::mutex), tested under Wine:
#   cmake -S . -B build-win64 -G Ninja --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kvintor_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kvintor_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kvintor_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${kvintor_mingw_triple}-windres)

# Only the MinGW-w64 tree: no library or header of the Linux host may be found. Programs run
# during the build (generators) are still the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${kvintor_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that imports only system DLLs: the C and C++ runtimes and winpthreads are
# linked in. -municode belongs to the targets with a wide entry point (wmain, wWinMain), not
# here: GoogleTest's main is the narrow one.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest runs the test programs (and lists their cases) through Wine, in a prefix of the
# build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)
