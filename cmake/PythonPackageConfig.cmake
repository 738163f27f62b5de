# Read by cpack when it makes the packages (CPACK_PROJECT_CONFIG_FILE): with
# one package per component, the taven package's description is the
# project's, set after the components were named.
if(NOT CPACK_COMPONENT_TAVEN_DESCRIPTION)
  set(CPACK_COMPONENT_TAVEN_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
endif()
