# The distribution's hardening flags for the Release build (and so the
# package): on a machine with dpkg-buildflags, its preprocessor, compiler and
# linker flags with every hardening feature on (fortify, stack protector,
# RELRO with BIND_NOW, format checks), unless the packager chose the features
# in DEB_BUILD_MAINT_OPTIONS. The build type keeps choosing the optimisation
# and the debug information. Stack clash protection (as newer dpkg-buildflags
# give it) and PIE are added where dpkg-buildflags leaves them to the
# compiler's defaults. Without
# dpkg-buildflags, or in any other build type, the build uses the compiler's
# own defaults and builds on any machine.
option(TAVEN_DISTRIBUTION_FLAGS "Use dpkg-buildflags' hardening flags in the Release build" ON)
find_program(TAVEN_DPKG_BUILDFLAGS dpkg-buildflags)
set(hardened OFF)
if(TAVEN_DISTRIBUTION_FLAGS AND TAVEN_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  if(maint_options STREQUAL "")
    set(maint_options "hardening=+all")
  endif()
  set(distribution_compile_flags "")
  set(distribution_link_flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # Run in the source folder: its path in the file-prefix map becomes ".",
    # so no build path is kept in the programs.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
        ${TAVEN_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g[0-9]*|O[0-9sg]?)$")
    if(kind STREQUAL "LDFLAGS")
      list(APPEND distribution_link_flags ${flags})
    else()
      list(APPEND distribution_compile_flags ${flags})
    endif()
  endforeach()
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "TAVEN_HAS${flag}" accepted)
    if(NOT flag IN_LIST distribution_compile_flags)
      check_cxx_compiler_flag(${flag} ${accepted})
      if(${accepted})
        list(APPEND distribution_compile_flags ${flag})
      endif()
    endif()
  endforeach()
  add_compile_options(${distribution_compile_flags})
  add_link_options(${distribution_link_flags})
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(hardened ON)
  message(STATUS "Distribution flags: ${distribution_compile_flags} ${distribution_link_flags}")
endif()
# Read by the package check: the programs of this build are to be hardened.
set(TAVEN_HARDENED ${hardened} CACHE INTERNAL "Release build with the distribution's hardening flags")
