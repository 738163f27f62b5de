# One static library per layer, each linked to exactly the layers that
# cmake/layer_dependencies.txt lets it use; scripts/check_layers.sh (the
# `layering` test) holds the includes to the same table. A layer's sources
# are every .cpp under its folder.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layer_dependencies.txt layer_table REGEX "^[a-z]")
set(TAVEN_LAYERS "")
foreach(entry ${layer_table})
  string(REGEX REPLACE "[ \t]+" ";" words "${entry}")
  list(POP_FRONT words layer)
  list(APPEND TAVEN_LAYERS ${layer})
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  add_library(layer_${layer} STATIC ${layer_sources})
  target_include_directories(layer_${layer} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(used ${words})
    if(NOT TARGET layer_${used})
      message(FATAL_ERROR "layer ${layer} uses ${used}, which is not a layer listed before it")
    endif()
    target_link_libraries(layer_${layer} PUBLIC layer_${used})
  endforeach()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/cmake/layer_dependencies.txt)
target_include_directories(layer_console PUBLIC ${CURSES_INCLUDE_DIRS})
target_link_libraries(layer_console PUBLIC ${CURSES_LIBRARIES})
# The ordered map's threads, and taven-study's command line.
target_link_libraries(layer_parallel PUBLIC Threads::Threads)
target_link_libraries(layer_study PUBLIC CLI11::CLI11)
# PNG and PDF plots: the SVG drawing rendered by librsvg and cairo, when they
# are there (Debian: librsvg2-dev, libcairo2-dev); without them taven-study
# refuses those extensions.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TAVEN_PLOT_RENDERING QUIET IMPORTED_TARGET librsvg-2.0 cairo-pdf cairo-png)
endif()
if(TAVEN_PLOT_RENDERING_FOUND)
  # Their headers only: taven-study loads the libraries when it first renders
  # a plot (study/plots/plot_render.cpp), not when it starts.
  target_include_directories(layer_study SYSTEM PRIVATE ${TAVEN_PLOT_RENDERING_INCLUDE_DIRS})
  target_link_libraries(layer_study PUBLIC ${CMAKE_DL_LIBS})
  target_compile_definitions(layer_study PRIVATE TAVEN_HAVE_PLOT_RENDERING)
  message(STATUS "taven-study renders PNG and PDF plots (librsvg, cairo)")
else()
  message(STATUS "taven-study without librsvg and cairo: SVG plots only")
endif()
