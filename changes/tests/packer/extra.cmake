# The packer's logic is built into the tools, not the program library: compile it in here.
target_sources(${target} PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/text_sources.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/text_packer.cpp)
target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tools)
add_dependencies(${target} changes_pack changes_dump)
