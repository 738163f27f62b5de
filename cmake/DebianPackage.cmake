# The Debian package (cpack -G DEB, or the package target): the installed
# files under /usr, runtime dependencies found by dpkg-shlibdeps from the
# programs' shared libraries (ncurses, the C++ runtime), and the plot
# renderer's, which taven-study loads when it needs them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME taven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "taven maintainers <maintainers@taven.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "lightning performance of overhead transmission lines")
set(CPACK_PACKAGE_DESCRIPTION
  "taven estimates the shielding failure rate (electrogeometric model), the
backflashover rate over a distribution of tower footing resistance and the
total flashover rate of one overhead transmission line, described in an
interactive dialogue on an 80 x 25 text screen. taven16 is the earlier 1.6
build.
.
taven-study runs the same calculation without the dialogue: run computes
many line data files, sweep varies one field of a line or two over a grid
(with SVG plots and heat maps), target finds the value of a field that
meets a flashover rate, sensitivity ranks the fields by their effect on
the total, footing derives the footing distribution from the measured
footing of each tower and the fewest towers to treat for a target rate, and
route adds up a line of many sections into its flashovers a year and finds
where treating towers pays most.
.
Sample lines, a sample route and the description of the line data file are
included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# taven-study loads librsvg and cairo only when it renders a PNG or PDF
# plot (and says so when they cannot be loaded), so dpkg-shlibdeps does not
# see them and nothing else needs them: recommended (librsvg 2.46 has the
# functions it uses). The package of taven's own component holds them.
if(TAVEN_PLOT_RENDERING_FOUND)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "librsvg2-2 (>= 2.46), libcairo2 (>= 1.2)")
  set(CPACK_DEBIAN_TAVEN_PACKAGE_RECOMMENDS "librsvg2-2 (>= 2.46), libcairo2 (>= 1.2)")
endif()
set(CPACK_STRIP_FILES ON)
# Reproducible: every date in the packages is the last commit's (unless
# SOURCE_DATE_EPOCH is set already), taken when cpack runs, so two packages
# of one commit are the same bytes.
set(TAVEN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
configure_file(${CMAKE_SOURCE_DIR}/cmake/package_config.cmake.in
  ${CMAKE_BINARY_DIR}/package_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_config.cmake)
include(CPack)
