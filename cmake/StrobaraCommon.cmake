# What the cross build and the native build (tests/native) share.

set(STROBARA_WARNINGS -Wall -Wextra -Werror)

# GoogleTest from Debian's sources (package googletest), built with the tree's own
# compiler.
macro(strobara_add_googletest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()
