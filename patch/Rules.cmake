# The release marks in plain standard C++, one library for the module and both
# builds of the checker, which reads the marks from the file on disk.
set(STROBARA_PATCH_DIR ${CMAKE_CURRENT_LIST_DIR})

# strobara_add_patch_rules(NAME [OPTION...]): the library, compiled with the
# options given.
function(strobara_add_patch_rules name)
  set(dir ${STROBARA_PATCH_DIR})
  add_library(${name} STATIC ${dir}/ReleaseMarks.cpp)
  target_include_directories(${name} PUBLIC ${dir}/../include/patch ${dir}/../include/common
    PRIVATE ${dir})
  target_compile_options(${name} PRIVATE ${STROBARA_WARNINGS} ${ARGN})
endfunction()
