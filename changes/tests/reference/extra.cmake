# The reference tools are tested over reading screens: share the consultation test helpers.
target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/consult/reading_fixture.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/consult)
