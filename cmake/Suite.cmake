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

# suite_program_library(NAME DIRS...) builds one static library from every .cpp in the given
# subsystem folders (main.cpp excluded), so a new source file needs no CMake edit.
function(suite_program_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  suite_warnings(${name})
endfunction()

# suite_test_folders(PREFIX LIB) makes one test program per subfolder of tests/, from its .cpp
# files, linked with LIB and GoogleTest. A subfolder may add settings in an extra.cmake.
function(suite_test_folders prefix lib)
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/tests/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      get_filename_component(area ${entry} NAME)
      file(GLOB sources CONFIGURE_DEPENDS ${entry}/*.cpp)
      if(sources)
        set(target ${prefix}_${area}_tests)
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${lib} GTest::gtest GTest::gmock GTest::gtest_main)
        target_include_directories(${target} PRIVATE ${entry})
        target_compile_definitions(${target} PRIVATE
          TEST_SOURCE_DIR="${entry}"
          SUITE_BINARY_DIR="${CMAKE_BINARY_DIR}")
        suite_warnings(${target})
        if(EXISTS ${entry}/extra.cmake)
          include(${entry}/extra.cmake)
        endif()
        # A hung test fails on its own instead of holding up the whole run.
        gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                             PROPERTIES TIMEOUT 120)
      endif()
    endif()
  endforeach()
endfunction()
