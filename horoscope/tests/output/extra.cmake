# The HTML form of a chart in a real browser (chromium, headless); skipped where chromium is
# missing, except under CI.
add_test(NAME horoscope_html_in_browser
         COMMAND /usr/bin/python3 ${entry}/browser_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(horoscope_html_in_browser PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
# The JSON writer is checked against nlohmann/json, which reads and writes the same values.
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
