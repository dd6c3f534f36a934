# The rules of sirens in plain standard C++, one library that the cross build and
# the native build (the Linux checker, the sanitized tests, the fuzzers) both
# build: the line rules and the list reader, the drop-in search, Mod Loader's
# rules. The seams they call (g_folderOs, g_dataFileOs) are the module's Windows
# files (strobara_sirens_os) in the cross build, and RulesOs.linux.cpp here on
# Linux.
set(STROBARA_SIRENS_DIR ${CMAKE_CURRENT_LIST_DIR})

# strobara_add_sirens_rules(NAME [OPTION...]): the library, compiled with the
# options given (a sanitizer, the fuzzer's instrumentation).
function(strobara_add_sirens_rules name)
  set(dir ${STROBARA_SIRENS_DIR})
  set(os "")
  if(NOT WIN32)
    set(os ${dir}/RulesOs.linux.cpp ${dir}/CodePage.linux.cpp)
  endif()
  add_library(${name} STATIC ${dir}/DataLine.cpp ${dir}/DropIns.cpp ${dir}/DropInsFromListing.cpp ${dir}/FolderWalk.cpp
    ${dir}/ListJudge.cpp
    ${dir}/ListReader.cpp ${dir}/ModLoaderCommandLine.cpp ${dir}/ModLoaderIni.cpp ${dir}/ModLoaderIniText.cpp
    ${dir}/ModLoaderPatterns.cpp ${dir}/ModLoaderText.cpp ${dir}/ModLoaderWords.cpp ${dir}/ModOrder.cpp ${dir}/ModPriority.cpp ${dir}/PathNames.cpp
    ${dir}/ModSelection.cpp ${dir}/NameCase.cpp ${dir}/ParentsOrder.cpp ${os})
  target_include_directories(${name} PUBLIC ${dir}/../include/sirens ${dir}/../include/common
    PRIVATE ${dir})
  target_compile_options(${name} PRIVATE ${STROBARA_WARNINGS} ${ARGN})
  if(NOT WIN32)
    # Windows' ANSI code pages, made from Python's codecs once for every library.
    set(tables ${CMAKE_BINARY_DIR}/generated/CodePageTables.inc)
    if(NOT TARGET strobara_code_pages)
      add_custom_command(OUTPUT ${tables}
        COMMAND python3 ${dir}/../tools/codepages.py ${tables}
        DEPENDS ${dir}/../tools/codepages.py
        COMMENT "Windows' ANSI code pages")
      add_custom_target(strobara_code_pages DEPENDS ${tables})
    endif()
    add_dependencies(${name} strobara_code_pages)
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  endif()
endfunction()
