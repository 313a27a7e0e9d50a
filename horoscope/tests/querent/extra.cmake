# The dialogue is also run through the real program.
add_dependencies(${target} horoscope)
