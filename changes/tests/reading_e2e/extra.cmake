# The tests start the program itself and read the packed texts, so both must be built first.
add_dependencies(${target} changes)
if(TARGET changes_data)
  add_dependencies(${target} changes_data)
endif()
