# Manual pages, laid out in the build tree as they are installed (share/man) and compressed
# as Debian keeps them, with gzip -9n, which leaves out the name and time stamp, so the same
# sources give the same bytes.

find_program(SUITE_GZIP gzip)

# Copies FILE to OUTPUT.gz in the build tree, compressed; without gzip, to OUTPUT unchanged.
# The name of the file made is left in the variable named by RESULT.
function(suite_compressed_copy file output result)
  get_filename_component(dir ${output} DIRECTORY)
  if(SUITE_GZIP)
    add_custom_command(
      OUTPUT ${output}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${output}
      COMMAND ${SUITE_GZIP} -9nf ${output}
      DEPENDS ${file}
      VERBATIM)
    set(${result} ${output}.gz PARENT_SCOPE)
  else()
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${output}
      DEPENDS ${file}
      VERBATIM)
    set(${result} ${output} PARENT_SCOPE)
  endif()
endfunction()

# suite_man_page(PAGE) builds the manual page PAGE of the calling folder (for example
# horoscope.1) with the project's version in its title line into share/man/manN of the build
# tree, and installs it in share/man/manN.
function(suite_man_page page)
  string(REGEX MATCH "[1-9]$" section ${page})
  configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  suite_compressed_copy(${CMAKE_CURRENT_BINARY_DIR}/${page}
                        ${CMAKE_BINARY_DIR}/share/man/man${section}/${page} built)
  string(MAKE_C_IDENTIFIER ${page} target)
  add_custom_target(${target}_man ALL DEPENDS ${built})
  install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
