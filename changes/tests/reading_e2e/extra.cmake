# The tests start the program itself and read the packed texts, so both must be built first.
add_dependencies(${target} changes)
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
# They need the program's main to hand the reading entries to the menu; until it does, they
# are skipped with a message. Editing main.cpp reconfigures, so the check follows it.
set(changes_main_source ${CMAKE_CURRENT_SOURCE_DIR}/consult/main.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changes_main_source})
file(READ ${changes_main_source} changes_main_text)
if(changes_main_text MATCHES "AddReadingActions")
  target_compile_definitions(${target} PRIVATE READING_ENTRIES_WIRED=1)
endif()
