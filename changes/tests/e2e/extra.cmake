# The scenarios start the program itself, so it must be built first.
add_dependencies(${target} changes)
