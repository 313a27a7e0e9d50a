# The renderer's output is checked against a real terminal emulator library.
find_path(VTERM_INCLUDE_DIR vterm.h REQUIRED)
find_library(VTERM_LIBRARY vterm REQUIRED)
target_include_directories(${target} PRIVATE ${VTERM_INCLUDE_DIR})
target_link_libraries(${target} PRIVATE ${VTERM_LIBRARY})
# The data-file lookup is checked against the build's packed texts.
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
