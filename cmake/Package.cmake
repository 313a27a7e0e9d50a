# Manual pages, the package's documents and the CPack settings of the Debian package
# horoscope-changes: both programs, their data under share/, their manual pages, the README,
# the copyright file and the changelog.
#
#   cpack -G DEB            (in the build tree) writes horoscope-changes_VERSION_ARCH.deb
#
# The files are laid out in the build tree as they are installed (share/man, share/doc), and
# compressed as Debian keeps them: manual pages, the changelog and the README with gzip -9n,
# which leaves out the name and time stamp, so the same sources give the same bytes.

set(SUITE_PACKAGE_NAME horoscope-changes)
set(SUITE_PACKAGE_PREFIX /usr)
set(SUITE_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE_NAME})
set(SUITE_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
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
# horoscope.1) into share/man/manN of the build tree, and installs it in share/man/manN. The
# page's title line carries the project's version as written in the source, so that the source
# reads right with man -l too; the man pages test checks that it is the project's version.
function(suite_man_page page)
  string(REGEX MATCH "[1-9]$" section ${page})
  configure_file(${page} ${CMAKE_CURRENT_BINARY_DIR}/${page} @ONLY)
  suite_compressed_copy(${CMAKE_CURRENT_BINARY_DIR}/${page}
                        ${CMAKE_BINARY_DIR}/share/man/man${section}/${page} built)
  string(MAKE_C_IDENTIFIER ${page} target)
  add_custom_target(${target}_man ALL DEPENDS ${built})
  install(FILES ${built} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

# suite_program(PROGRAM DATA_SOURCE DATA_MACRO) installs the program PROGRAM in bin/.
# DATA_SOURCE, a source file of one of the floors it links, defines the data folder the program
# names in --help and looks in last, from the macro DATA_MACRO, which that floor sets for the
# build tree's prefix. When the package's prefix is another (a build tree for /usr/local), the
# package gets PROGRAM linked once more as PROGRAM_for_package, DATA_SOURCE compiled in it with
# the package's data folder: the program's own objects come before the floor's library, so the
# linker takes that definition and never pulls the floor's (which defines nothing else).
if(CMAKE_INSTALL_PREFIX STREQUAL SUITE_PACKAGE_PREFIX)
  set(suite_package_programs programs)
else()
  set(suite_package_programs package_programs)
endif()
function(suite_program program data_source data_macro)
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  if(CMAKE_INSTALL_PREFIX STREQUAL SUITE_PACKAGE_PREFIX)
    return()
  endif()
  set(packaged ${program}_for_package)
  get_target_property(sources ${program} SOURCES)
  get_target_property(libraries ${program} LINK_LIBRARIES)
  add_executable(${packaged} ${sources} ${data_source})
  target_link_libraries(${packaged} PRIVATE ${libraries})
  target_compile_definitions(${packaged} PRIVATE
    ${data_macro}="${SUITE_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/${program}")
  set_target_properties(${packaged} PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/for-package/bin)
  suite_warnings(${packaged})
  install(TARGETS ${packaged} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT package_programs EXCLUDE_FROM_ALL)
endfunction()

# The package's documents: the README and the changelog compressed, the copyright file as it is.
set(suite_doc_out ${CMAKE_BINARY_DIR}/${SUITE_PACKAGE_DOCDIR})
suite_compressed_copy(${PROJECT_SOURCE_DIR}/README.md ${suite_doc_out}/README.md suite_readme)
suite_compressed_copy(${SUITE_PACKAGING_DIR}/changelog ${suite_doc_out}/changelog suite_changelog)
configure_file(${SUITE_PACKAGING_DIR}/copyright ${suite_doc_out}/copyright COPYONLY)
add_custom_target(suite_package_docs ALL DEPENDS ${suite_readme} ${suite_changelog})
install(FILES ${suite_readme} ${suite_changelog} ${suite_doc_out}/copyright
        DESTINATION ${SUITE_PACKAGE_DOCDIR})

# Directories made by the install get rwxr-xr-x whatever the umask, as a package needs.
set(suite_dir_permissions
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${suite_dir_permissions})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${suite_dir_permissions})

set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Tavrel Programming Group")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Tavrel Programming Group <tavrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese horoscope and Book of Changes for the terminal")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${SUITE_PACKAGING_DIR}/description.txt)
set(CPACK_GENERATOR DEB)
# The package installs under /usr whatever prefix the build tree was configured for, and its
# programs are built for /usr (suite_program below).
set(CPACK_PACKAGING_INSTALL_PREFIX ${SUITE_PACKAGE_PREFIX})
# One package of the programs built for it (suite_program) and all the rest, which is in no
# named component.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified ${suite_package_programs})
# Debian ships programs without their symbols (the build's own programs keep them).
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies are read from the programs by dpkg-shlibdeps; to them comes the tz
# database horoscope reads a place of birth's time zone from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
# lp, the default print command, comes with cups-client; cups-bsd has lpr, the other command
# the manual pages show for HOROSCOPE_PRINTER and CHANGES_PRINTER.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, cups-bsd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
