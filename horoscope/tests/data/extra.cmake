# The tests read the data files the build makes, so they are built first.
if(TARGET horoscope_data)
  add_dependencies(${target} horoscope_data)
endif()
