# The dialogue is also run through the real program.
add_dependencies(${target} horoscope)
# The terminal scenarios are listed when the test program is built, so a new or changed one
# rebuilds it.
file(GLOB horoscope_pty_scenarios CONFIGURE_DEPENDS ${entry}/pty/*.txt)
set_source_files_properties(${entry}/pty_test.cpp PROPERTIES OBJECT_DEPENDS "${horoscope_pty_scenarios}")
