# Warnings for our own targets; third-party headers come in as SYSTEM includes.
function(tessivane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-unused-parameter)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # NOTE: GCC 12 at -O3 reports -Wrestrict and -Wmaybe-uninitialized inside libstdc++'s own string
    # and optional code (known false positives), which -Werror would turn into a failed release build.
    # clang's uninitialised-use checks still run in the debug build.
    target_compile_options(${target} PRIVATE -Wshadow=local -Wno-restrict -Wno-maybe-uninitialized)
  endif()
  if(TESSIVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A module library built from every source file in its folder trees.
function(tessivane_module target dir)
  set(sources)
  foreach(folder ${dir} ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  tessivane_warnings(${target})
endfunction()
