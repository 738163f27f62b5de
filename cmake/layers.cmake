# One static library per layer, each linked to the layer below it only:
# core, console, line data, files, calculation, the interactive program.
# taven-study sits on top of them all. scripts/check_layers.sh
# (a test) keeps a lower layer from including a higher layer's header.
set(TAVEN_LAYERS core console linedata files calculation program)
set(below "")
foreach(layer ${TAVEN_LAYERS})
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  add_library(layer_${layer} STATIC ${layer_sources})
  target_include_directories(layer_${layer} PUBLIC ${CMAKE_SOURCE_DIR})
  if(below)
    target_link_libraries(layer_${layer} PUBLIC layer_${below})
  endif()
  set(below ${layer})
endforeach()
target_include_directories(layer_console PUBLIC ${CURSES_INCLUDE_DIRS})
target_link_libraries(layer_console PUBLIC ${CURSES_LIBRARIES})
