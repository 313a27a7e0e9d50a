# The tools' tests also read the zone tables, run the maker of the data texts and start from
# its real sources.
target_link_libraries(${target} PRIVATE horoscope_zone_tables)
target_compile_definitions(${target} PRIVATE
  HOROSCOPE_TEXTS_PROGRAM="$<TARGET_FILE:horoscope_texts>"
  HOROSCOPE_TEXT_SOURCES="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(${target} horoscope_texts)
