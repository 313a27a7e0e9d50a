# Debian's hardening flags (those dpkg-buildflags gives with hardening=+all) for Release and
# RelWithDebInfo builds: fortified functions, the strong stack protector, stack clash and
# control-flow protection where the compiler has them, format strings checked, read-only
# relocations bound at start, position-independent executables. So a plain `cpack -G DEB`
# gives a package in which lintian finds no hardening feature missing. SUITE_HARDENING=OFF
# leaves them out; flags given in CXXFLAGS and LDFLAGS (dpkg-buildflags' own) come on top.

option(SUITE_HARDENING "Debian's hardening flags in Release and RelWithDebInfo builds" ON)

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# A sanitizer build is for finding faults, not for shipping: it goes without them.
if(SUITE_HARDENING AND NOT SUITE_SANITIZE)
  set(suite_hardened_configs "$<CONFIG:Release,RelWithDebInfo>")
  # Fortifying needs the optimiser, which these two builds have; a level given in CXXFLAGS
  # (Debian's CPPFLAGS) is kept.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions("$<${suite_hardened_configs}:_FORTIFY_SOURCE=2>")
  endif()
  set(suite_hardening_flags -fstack-protector-strong -Wformat -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "SUITE_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      list(APPEND suite_hardening_flags ${flag})
    endif()
  endforeach()
  add_compile_options("$<${suite_hardened_configs}:${suite_hardening_flags}>")
  add_link_options("$<${suite_hardened_configs}:LINKER:-z,relro;LINKER:-z,now>")
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
