# Run by cmake --install (and by CPack): installs the manual pages, each with
# the documents' folder of this installation in place of /usr/share/doc/taven,
# so that a page installed under ~/.local names the files installed there.
# Compressed as Debian keeps them (gzip -9n: no name, no date).
# Set by the caller: TAVEN_MAN_SOURCES (the pages), TAVEN_MAN_WORK (a folder
# of the build), TAVEN_MANDIR, TAVEN_DOCDIR and TAVEN_PYTHON_DOCDIR (as
# GNUInstallDirs gives them; the last the Python module's documents).
foreach(dir_variable TAVEN_MANDIR TAVEN_DOCDIR TAVEN_PYTHON_DOCDIR)
  if(NOT IS_ABSOLUTE "${${dir_variable}}")
    set(${dir_variable} "${CMAKE_INSTALL_PREFIX}/${${dir_variable}}")
  endif()
endforeach()
# A folder of its own for each install: two installs at once (a package
# build beside an install) must not write each other's pages.
string(RANDOM LENGTH 12 install_token)
set(TAVEN_MAN_WORK "${TAVEN_MAN_WORK}/install-${install_token}")
file(MAKE_DIRECTORY "${TAVEN_MAN_WORK}")
foreach(page ${TAVEN_MAN_SOURCES})
  get_filename_component(name "${page}" NAME)
  string(REGEX MATCH "[0-9]$" section "${name}")
  file(READ "${page}" text)
  string(REPLACE "/usr/share/doc/taven" "${TAVEN_DOCDIR}" text "${text}")
  string(REPLACE "/usr/share/doc/python3-taven" "${TAVEN_PYTHON_DOCDIR}" text "${text}")
  file(WRITE "${TAVEN_MAN_WORK}/${name}" "${text}")
  execute_process(COMMAND gzip -9nf "${TAVEN_MAN_WORK}/${name}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${name}")
  endif()
  file(INSTALL "${TAVEN_MAN_WORK}/${name}.gz" DESTINATION "${TAVEN_MANDIR}/man${section}"
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(REMOVE_RECURSE "${TAVEN_MAN_WORK}")
