# The end-to-end test starts the program itself and reads the packed texts, so both must be
# built first.
add_dependencies(${target} changes)
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
