# How the package's programs and lessons are built and installed.
include(GNUInstallDirs)

# Where an installed package keeps its programs: out of PATH; `orris` in bin starts the launcher.
set(ORRIS_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/orris)

# A program of the package: `orris_program(name sources...)` builds build/bin/<name> on the runtime. In the
# browser build it is a library instead, its main renamed, and one WebAssembly module holds every program
# (web/CMakeLists.txt), so that the runtime and the font are downloaded once for all of them.
function(orris_program name)
  if(EMSCRIPTEN)
    add_library(${name} STATIC ${ARGN})
    target_compile_definitions(${name} PRIVATE main=orris_main_${name})
  else()
    add_executable(${name} ${ARGN})
  endif()
  target_link_libraries(${name} PRIVATE orris_runtime)
  # Its texts in the other languages, read beside the menu.
  add_dependencies(${name} catalogues)
  if(TARGET orris_window)
    # The window library, loaded at run time, finds the program's runtime core among its symbols.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  endif()
  set_property(GLOBAL APPEND PROPERTY ORRIS_PROGRAMS ${name})
endfunction()

# A lesson in one call:
#
#   orris_lesson(blender
#     MAIN    blender.cpp              # its tables, pages, frame description and main
#     SOURCES figures.cpp              # parts its tests also draw in-process (optional)
#     TESTS   tests/lesson_test.cpp    # GoogleTest files, run by CTest as "blender.*"
#     STARTS  virion)                  # programs its tests see it start, built before the tests when they exist
#
# The program lands in build/bin beside every other (and in libexec/orris when installed); the gallery runs
# tests/gallery.txt when there is one.
function(orris_lesson name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "MAIN" "SOURCES;TESTS;STARTS")
  if(NOT L_MAIN)
    message(FATAL_ERROR "orris_lesson(${name}): MAIN is required")
  endif()
  set(libs orris_toolkit)
  if(L_SOURCES)
    add_library(${name}_parts STATIC ${L_SOURCES})
    target_include_directories(${name}_parts PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_parts PUBLIC orris_toolkit)
    set(libs ${name}_parts)
  endif()
  orris_program(${name} ${L_MAIN})
  set_property(GLOBAL APPEND PROPERTY ORRIS_LESSONS ${name})
  target_link_libraries(${name} PRIVATE ${libs})
  if(NOT EMSCRIPTEN)
    install(TARGETS ${name} RUNTIME DESTINATION ${ORRIS_INSTALL_PROGRAM_DIR})
  endif()
  if(L_TESTS AND ORRIS_TESTS)
    add_executable(${name}_tests ${L_TESTS})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_tests PRIVATE ${libs} orris_testkit orris_frame_rows GTest::gtest_main)
    add_dependencies(${name}_tests ${name})
    foreach(other ${L_STARTS})
      set_property(GLOBAL APPEND PROPERTY ORRIS_TEST_STARTS "${name}_tests:${other}")
    endforeach()
    gtest_discover_tests(${name}_tests TEST_PREFIX "${name}." PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# After every lesson is known: tests wait for the programs they start, where those are built at all.
function(orris_resolve_starts)
  get_property(pairs GLOBAL PROPERTY ORRIS_TEST_STARTS)
  foreach(pair ${pairs})
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 tests)
    list(GET parts 1 program)
    if(TARGET ${program})
      add_dependencies(${tests} ${program})
    endif()
  endforeach()
endfunction()
