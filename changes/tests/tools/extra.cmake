# The command-line tools are run as the build runs them.
add_dependencies(${target} changes_pack changes_dump)
