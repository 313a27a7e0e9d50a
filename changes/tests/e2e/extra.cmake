# The scenarios start the program itself, so it must be built first. The test list is taken
# from scenarios/ when the test program is built, so a new or changed scenario rebuilds it.
add_dependencies(${target} changes)
file(GLOB e2e_scenarios CONFIGURE_DEPENDS ${entry}/scenarios/*.txt)
set_source_files_properties(${entry}/e2e_test.cpp PROPERTIES
  OBJECT_DEPENDS "${e2e_scenarios}")
