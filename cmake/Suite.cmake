# Shared build settings: warnings, sanitizers, and helpers for the program libraries and tests.

function(suite_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SUITE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(SUITE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# suite_floor(TARGET FOLDER [LINKS FLOOR...] [PROGRAMS FILE...]) builds one floor: a static library
# of every .cpp in FOLDER (main.cpp and the PROGRAMS, files with a main of their own, excluded),
# so a new source file needs no CMake edit. Its headers are included
# as "<folder name>/x.h" through a folder of the build tree that holds this floor alone, so code
# reaches only the floors its target links: an include of a floor above fails to build.
function(suite_floor target folder)
  cmake_parse_arguments(FLOOR "" "" "LINKS;PROGRAMS" ${ARGN})
  get_filename_component(dir ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(name ${dir} NAME)
  set(root ${CMAKE_BINARY_DIR}/floors/${target})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(program IN LISTS FLOOR_PROGRAMS)
    list(REMOVE_ITEM sources ${dir}/${program})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${FLOOR_LINKS})
    suite_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${FLOOR_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SUITE_FLOORS ${target})
  suite_floor_headers(${target} ${dir} ${name})
endfunction()

# suite_floor_headers(TARGET DIR NAME) compiles each header of a floor alone, in a translation
# unit of its own that includes nothing else, with only the include roots the floor itself is
# built with (its own and those of the floors it links). A header that reaches a floor above,
# or uses what it does not include and leans on its includers to have included it first, then
# fails to build, even when no source of its floor includes it. An object library: its objects
# are built with everything else and linked into nothing.
function(suite_floor_headers target dir name)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(NOT headers)
    return()
  endif()
  set(checks)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${dir} ${header})
    set(check ${CMAKE_BINARY_DIR}/header_checks/${target}/${relative}.cpp)
    # Written only when it changes, so that a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${name}/${relative}\"\n" @ONLY)
    # The test harness (common/testing/) is compiled as the test programs that include it are.
    if(relative MATCHES "^testing/")
      set_source_files_properties(${check} PROPERTIES
                                  COMPILE_DEFINITIONS "${SUITE_TEST_DEFINITIONS}")
    endif()
    list(APPEND checks ${check})
  endforeach()
  add_library(${target}_headers OBJECT ${checks})
  target_link_libraries(${target}_headers PRIVATE ${target})
  # Nothing of these objects is ever run or debugged: no debug information (a fifth of their
  # build time).
  target_compile_options(${target}_headers PRIVATE -g0)
  suite_warnings(${target}_headers)
endfunction()

# Where a test program finds the sources and the build tree.
set(SUITE_TEST_DEFINITIONS SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           SUITE_BINARY_DIR="${CMAKE_BINARY_DIR}")

# What the programs read from the environment that a developer's shell may hold (NO_COLOR, the
# data folder or printer command of an install, the XDG folders): every test starts without it,
# as on a fresh machine, and a test that wants one of them sets it itself.
set(SUITE_TEST_ENVIRONMENT_RESET
    NO_COLOR=unset: HOROSCOPE_DATA=unset: HOROSCOPE_PRINTER=unset: CHANGES_DATA=unset:
    CHANGES_PRINTER=unset: XDG_DATA_HOME=unset: XDG_DATA_DIRS=unset:)

# suite_test_environment(TEST...): these tests start without them.
function(suite_test_environment)
  if(ARGN)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT_MODIFICATION
                         "${SUITE_TEST_ENVIRONMENT_RESET}")
  endif()
endfunction()

# suite_discovered_test_environment(TARGET): so do the tests ctest finds in the test program
# TARGET (their names in ${TARGET}_TESTS), through a file ctest reads after them.
function(suite_discovered_test_environment target)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${file} "if(DEFINED ${target}_TESTS)
  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION
                       \"${SUITE_TEST_ENVIRONMENT_RESET}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# suite_test_folders(PREFIX TOP [SUPPORT LIB]) makes one test program per subfolder of tests/,
# from its .cpp files. The tests of a folder link the floor of the same name (PREFIX_<folder>)
# when there is one, otherwise TOP, and the test-support library LIB, and GoogleTest. A
# subfolder may add settings in an extra.cmake.
function(suite_test_folders prefix top)
  cmake_parse_arguments(TESTS "" "SUPPORT" "" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      get_filename_component(area ${entry} NAME)
      file(GLOB sources CONFIGURE_DEPENDS ${entry}/*.cpp)
      if(sources)
        set(target ${prefix}_${area}_tests)
        set(floor ${top})
        get_property(floors GLOBAL PROPERTY SUITE_FLOORS)
        if(${prefix}_${area} IN_LIST floors)
          set(floor ${prefix}_${area})
        endif()
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${floor} ${TESTS_SUPPORT}
                              GTest::gtest GTest::gmock GTest::gtest_main)
        target_include_directories(${target} PRIVATE ${entry})
        target_compile_definitions(${target} PRIVATE TEST_SOURCE_DIR="${entry}"
                                   ${SUITE_TEST_DEFINITIONS})
        suite_warnings(${target})
        if(EXISTS ${entry}/extra.cmake)
          include(${entry}/extra.cmake)
        endif()
        # A hung test fails on its own instead of holding up the whole run. A program a test
        # starts keeps its journal in the build tree, never in the user's own. A case of a
        # parameterised test is named as GoogleTest names it (Births/Test.Name/b3_19020101T0000),
        # not by its printed value.
        gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                             NO_PRETTY_VALUES
                             PROPERTIES TIMEOUT 120
                             ENVIRONMENT CHANGES_JOURNAL=${CMAKE_BINARY_DIR}/tests-journal.sqlite)
        suite_discovered_test_environment(${target})
        # The few tests that must be long (one that walks every date of the almanac) are named
        # in the folder's extra.cmake, set(suite_long_tests Suite.Name ...), and have a limit of
        # their own. ctest reads it after the tests found in the built program (their names in
        # ${target}_TESTS); a name that is not among them stops ctest, so none goes unseen.
        if(suite_long_tests)
          set(long_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_long_tests.cmake)
          file(WRITE ${long_file} "if(NOT DEFINED ${target}_TESTS)
  return()  # the program is not built yet
endif()
foreach(test IN ITEMS ${suite_long_tests})
  list(FIND ${target}_TESTS \${test} at)
  if(at EQUAL -1)
    message(FATAL_ERROR \"\${test}, named in ${entry}/extra.cmake, is no test of ${target}\")
  endif()
  set_tests_properties(\${test} PROPERTIES TIMEOUT 300)
endforeach()
")
          set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${long_file})
          unset(suite_long_tests)
        endif()
      endif()
    endif()
  endforeach()
  # The tests an extra.cmake adds of its own.
  get_directory_property(added TESTS)
  suite_test_environment(${added})
endfunction()

# Fuzz targets (libFuzzer, clang). The sanitizers a fuzz target and the code it reaches are
# built with, unless SUITE_SANITIZE builds everything with them already.
set(SUITE_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# suite_fuzz_instrument(LIBRARY...) builds each library with coverage instrumentation for
# libFuzzer (and the sanitizers), once however many programs ask for it.
function(suite_fuzz_instrument)
  foreach(library IN LISTS ARGN)
    get_target_property(type ${library} TYPE)
    get_property(done GLOBAL PROPERTY SUITE_FUZZ_INSTRUMENTED)
    if(type STREQUAL "INTERFACE_LIBRARY" OR ${library} IN_LIST done)
      continue()
    endif()
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
    if(NOT SUITE_SANITIZE)
      target_compile_options(${library} PRIVATE ${SUITE_FUZZ_SANITIZERS})
      target_link_options(${library} INTERFACE -fsanitize=address,undefined)
    endif()
    set_property(GLOBAL APPEND PROPERTY SUITE_FUZZ_INSTRUMENTED ${library})
  endforeach()
endfunction()

# suite_fuzz_target(TARGET GROUP GROUP_TARGET SOURCES file... LINKS library...
#                   [INCLUDES dir...] [DEFINITIONS def...] [DEPENDS target...])
# One libFuzzer target in <build>/fuzz/, part of the custom target GROUP_TARGET (made when
# missing); DEPENDS names targets it needs built first (its data), where they exist.
function(suite_fuzz_target target)
  cmake_parse_arguments(FUZZ "" "GROUP" "SOURCES;LINKS;INCLUDES;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${target} ${FUZZ_SOURCES})
  target_link_libraries(${target} PRIVATE ${FUZZ_LINKS})
  target_include_directories(${target} PRIVATE ${FUZZ_INCLUDES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer ${SUITE_FUZZ_SANITIZERS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_compile_definitions(${target} PRIVATE ${FUZZ_DEFINITIONS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  suite_warnings(${target})
  if(NOT TARGET ${FUZZ_GROUP})
    add_custom_target(${FUZZ_GROUP})
  endif()
  add_dependencies(${FUZZ_GROUP} ${target})
  foreach(dependency IN LISTS FUZZ_DEPENDS)
    if(TARGET ${dependency})
      add_dependencies(${target} ${dependency})
    endif()
  endforeach()
endfunction()
