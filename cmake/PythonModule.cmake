# The Python module `taven` (pybind11): the calculation, the line data files
# and taven-study's questions from Python, on the same code as the programs.
# Built when pybind11 and the headers of the chosen Python are found
# (TAVEN_PYTHON); installed under the site directory of that Python, and
# packaged as python3-taven beside the taven package.
#
# The interpreter: Debian's pybind11-dev and python3-pytest serve Debian's
# python3, so that one is taken when it is there, ahead of any other python3
# on the PATH; -DPython3_EXECUTABLE=... chooses another. The module, its
# tests and its install location all use the one interpreter found here.
#
# The sanitizer and fuzzing builds leave the module out: an extension module
# instrumented with the address sanitizer loads only into an interpreter
# started with the sanitizer's runtime preloaded, and the C++ under the
# module is what those builds already check through their own tests.

set(TAVEN_PYTHON_FOUND OFF)
if(TAVEN_SANITIZE OR TAVEN_FUZZ)
  message(STATUS "taven: the Python module is left out of the sanitizer and fuzzing builds")
else()
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")
  endif()
  find_package(Python3 COMPONENTS Interpreter Development.Module QUIET)
  if(Python3_FOUND)
    find_package(pybind11 CONFIG QUIET)
    if(pybind11_FOUND)
      set(TAVEN_PYTHON_FOUND ON)
    endif()
  endif()
endif()
option(TAVEN_PYTHON "Build the Python module taven (needs pybind11 and the Python headers)"
  ${TAVEN_PYTHON_FOUND})
if(TAVEN_PYTHON AND (TAVEN_SANITIZE OR TAVEN_FUZZ))
  set(TAVEN_PYTHON OFF)
elseif(TAVEN_PYTHON AND NOT TAVEN_PYTHON_FOUND)
  message(FATAL_ERROR "TAVEN_PYTHON needs pybind11 (pybind11-dev) and the Python headers "
    "(python3-dev) of ${Python3_EXECUTABLE}")
endif()

function(taven_python_tests)
endfunction()
if(NOT TAVEN_PYTHON)
  return()
endif()
message(STATUS "taven: the Python module for ${Python3_EXECUTABLE} (${Python3_VERSION})")

# The layers taven-study stands on, once more, as position-independent code
# for the shared module (no terminal, no interactive program); the programs
# keep their own objects, built as before. taven-study's command line
# (study/commands/, on CLI11) is no part of it: the module converts its
# arguments and calls the questions' own rules, as the command line does.
set(taven_python_sources)
foreach(library core parallel text linedata files calculation study)
  get_target_property(sources layer_${library} SOURCES)
  list(APPEND taven_python_sources ${sources})
endforeach()
list(FILTER taven_python_sources EXCLUDE REGEX "/study/commands/")
add_library(taven_python_layers STATIC ${taven_python_sources})
set_target_properties(taven_python_layers PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(taven_python_layers PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(taven_python_layers PUBLIC Threads::Threads)

file(GLOB TAVEN_PYTHON_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/python/*.cpp)
pybind11_add_module(taven_python MODULE NO_EXTRAS ${TAVEN_PYTHON_SOURCES})
target_link_libraries(taven_python PRIVATE taven_python_layers)
set_target_properties(taven_python PROPERTIES OUTPUT_NAME taven
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/python)
# The type stubs beside the module, in the build as once installed.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/python/taven.pyi
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/python/taven.pyi
    ${CMAKE_BINARY_DIR}/python/taven.pyi
  DEPENDS ${CMAKE_SOURCE_DIR}/python/taven.pyi VERBATIM)
add_custom_target(taven_python_stubs ALL DEPENDS ${CMAKE_BINARY_DIR}/python/taven.pyi)

# Installed where that Python finds modules under the prefix given at install
# time (cmake --install --prefix ..., or /usr for the Debian package): the
# interpreter is asked then.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME taven)
install(CODE "
  execute_process(
    COMMAND \"${Python3_EXECUTABLE}\" \"${CMAKE_SOURCE_DIR}/cmake/python_site_dir.py\"
      \"\${CMAKE_INSTALL_PREFIX}\"
    OUTPUT_VARIABLE taven_site_dir OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE taven_site_status)
  if(NOT taven_site_status EQUAL 0 OR taven_site_dir STREQUAL \"\")
    message(FATAL_ERROR \"the site directory of ${Python3_EXECUTABLE} under \${CMAKE_INSTALL_PREFIX} is not known\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${taven_site_dir}\" TYPE FILE
    FILES \"$<TARGET_FILE:taven_python>\" \"${CMAKE_SOURCE_DIR}/python/taven.pyi\")
  # Stripped as the programs are (cmake --install --strip, the Debian package).
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${taven_site_dir}/$<TARGET_FILE_NAME:taven_python>\")
  endif()
  " COMPONENT python)
# Its own copyright file and changelog, as every Debian package has; its
# page (python.md), notebook and cluster study are installed with the
# documents (CMakeLists.txt).
include(GNUInstallDirs)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-taven COMPONENT python)

# The Debian package build makes two packages: taven (the programs) and
# python3-taven (the module, which needs the C++ runtime, as the programs
# do, and the Python it was built for).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL taven python)
set(CPACK_DEBIAN_TAVEN_PACKAGE_NAME taven)
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-taven)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
math(EXPR taven_python_next_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}), python3 (<< ${Python3_VERSION_MAJOR}.${taven_python_next_minor})")
# pandas for to_frame() (rows() works without it), matplotlib for the
# notebook's plots; dask.distributed only for a study over a cluster.
set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pandas, python3-matplotlib")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-distributed, jupyter-nbconvert, taven")
set(CPACK_COMPONENT_PYTHON_DESCRIPTION
  "The Python module taven, for the lightning performance of transmission lines.
The module taven reads and writes taven's line data files, gives every field
of a line by its name, runs the calculation of taven 1.7 and 1.6 and answers
taven-study's sweeps, targets, sensitivity, measured footings and routes
from Python, with the figures and results files of the programs, on several
threads. Every answer gives its rows as pandas data frames and shows itself
as a table in a notebook; lines and results pickle, so a study runs on a
Dask cluster. A notebook and a cluster study are included.")

# The pytest suite, one test per file, run by the interpreter the module is
# built for.
function(taven_python_tests)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import pytest"
    RESULT_VARIABLE no_pytest OUTPUT_QUIET ERROR_QUIET)
  if(no_pytest)
    message(WARNING "taven: pytest is missing for ${Python3_EXECUTABLE} (python3-pytest); "
      "the Python module's tests are not run")
    return()
  endif()
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/python/test_*.py)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME python.${name}
      COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider ${script})
    set_tests_properties(python.${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "PYTHONPATH=${CMAKE_BINARY_DIR}/python;PYTHONDONTWRITEBYTECODE=1;TAVEN_STUDY=$<TARGET_FILE:taven-study>;TAVEN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
