# The shipped modules' toolchain: the same, with the win32 thread model, whose C++
# runtime needs no winpthread (a module a tenth smaller). The tests keep the
# -posix compilers, whose libstdc++ has the std::mutex GoogleTest needs.
include(${CMAKE_CURRENT_LIST_DIR}/i686-w64-mingw32.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
