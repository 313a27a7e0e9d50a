# The tests read the data files the build makes, and run the program over them once.
if(TARGET horoscope_data)
  add_dependencies(${target} horoscope_data)
endif()
add_dependencies(${target} horoscope)
