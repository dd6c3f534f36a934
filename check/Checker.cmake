# strobara-check, the checker players run, as one library that the cross build
# (the Windows checker) and the native build (the Linux checker, its sanitized
# tests, the fuzzers) both build. It stands on the module's rules: sirens and
# the release marks of patch, and the log's fixed words; nothing of the checker
# reaches into the module, nor the module into it.
set(STROBARA_CHECK_DIR ${CMAKE_CURRENT_LIST_DIR})

# strobara_add_checker(SUFFIX SIRENS_RULES PATCH_RULES [OPTION...]): the library
# strobara_check<SUFFIX> over the two rules libraries given, compiled with the
# options given; the file of this platform's calls with it (CheckerOs.<os>.cpp).
function(strobara_add_checker suffix sirens_rules patch_rules)
  set(dir ${STROBARA_CHECK_DIR})
  if(WIN32)
    set(os ${dir}/CheckerOs.windows.cpp)
  else()
    set(os ${dir}/CheckerOs.linux.cpp)
  endif()
  set(name strobara_check${suffix})
  add_library(${name} STATIC ${dir}/DataFile.cpp ${dir}/DataFileWords.cpp ${dir}/GameExe.cpp
    ${dir}/Ide.cpp ${dir}/StartingGame.cpp ${dir}/Install.cpp ${dir}/InstallWords.cpp
    ${dir}/LastLog.cpp ${dir}/LastLogWords.cpp ${dir}/Listings.cpp ${dir}/LoaderFiles.cpp ${dir}/Loaders.cpp
    ${dir}/PeFile.cpp ${dir}/Profile.cpp ${dir}/Walk.cpp ${dir}/Printable.cpp
    ${dir}/SavedReport.cpp ${dir}/FileCheck.cpp ${dir}/FileCheckWords.cpp ${dir}/CodePageChoice.cpp
    ${dir}/VehicleEffect.cpp ${dir}/ListCheck.cpp ${dir}/ListWords.cpp ${dir}/Listed.cpp
    ${dir}/ListedWords.cpp ${dir}/WineSetup.cpp ${os})
  target_include_directories(${name} PUBLIC ${dir} PRIVATE ${dir}/../include/log)
  target_link_libraries(${name} PUBLIC ${sirens_rules} ${patch_rules})
  target_compile_options(${name} PRIVATE ${STROBARA_WARNINGS} ${ARGN})
endfunction()
