# The end-to-end test starts the program itself and reads the packed texts, so both must be
# built first. It needs the program's main to hand the session entries to the menu and the
# end-of-session steps to the options bar; until it does, the test is skipped with a message.
# Editing main.cpp reconfigures, so the check follows it.
add_dependencies(${target} changes)
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
set(session_main_source ${CMAKE_CURRENT_SOURCE_DIR}/consult/main.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${session_main_source})
file(READ ${session_main_source} session_main_text)
if(session_main_text MATCHES "AddSessionActions" AND session_main_text MATCHES "InstallSessionEndSteps")
  target_compile_definitions(${target} PRIVATE SESSION_ENTRIES_WIRED=1)
endif()
