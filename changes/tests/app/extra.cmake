# The end-to-end tests start the program itself and read the packed texts, so both must be
# built first. The scenario list is taken from scenarios/ when the test program is built, so a
# new or changed scenario rebuilds it.
add_dependencies(${target} changes)
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
file(GLOB e2e_scenarios CONFIGURE_DEPENDS ${entry}/scenarios/*.txt)
set_source_files_properties(${entry}/e2e_test.cpp PROPERTIES
  OBJECT_DEPENDS "${e2e_scenarios}")
