# Constellation line, boundary vertex and boundary pair tables, generated from
# the public stick-figure and boundary data sets into the build folder.
orvalon3_require_data_set(constellations)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_constellation_data "${ORVALON3_DATA_SOURCES}/constellations")
set(_constellation_inputs
  "${_constellation_data}/stick_figures/stick_figure_points_j2000.csv"
  "${_constellation_data}/stick_figures/stick_figure_ranges.csv"
  "${_constellation_data}/boundaries/boundary_vertices_j2000.csv"
  "${_constellation_data}/boundaries/boundary_segments.csv")
foreach(_f IN LISTS _constellation_inputs)
  if(NOT EXISTS "${_f}")
    message(FATAL_ERROR "Missing file of the public data set 'constellations': ${_f}")
  endif()
endforeach()

set(_constellation_generator "${CMAKE_SOURCE_DIR}/tools/gen_constellations/gen_constellations.py")
set(_constellation_out "${CMAKE_CURRENT_BINARY_DIR}/generated")
add_custom_command(
  OUTPUT "${_constellation_out}/ConstellationLineData.h" "${_constellation_out}/ConstellationLineData.cpp"
  COMMAND Python3::Interpreter "${_constellation_generator}"
          --figure-points "${_constellation_data}/stick_figures/stick_figure_points_j2000.csv"
          --figure-ranges "${_constellation_data}/stick_figures/stick_figure_ranges.csv"
          --boundary-vertices "${_constellation_data}/boundaries/boundary_vertices_j2000.csv"
          --boundary-segments "${_constellation_data}/boundaries/boundary_segments.csv"
          --header "${_constellation_out}/ConstellationLineData.h"
          --source "${_constellation_out}/ConstellationLineData.cpp"
  DEPENDS "${_constellation_generator}" ${_constellation_inputs}
  COMMENT "Generating the constellation line and boundary tables"
  VERBATIM)
target_sources(orvalon3_ephemeris PRIVATE
  "${_constellation_out}/ConstellationLineData.h"
  "${_constellation_out}/ConstellationLineData.cpp")
target_include_directories(orvalon3_ephemeris PUBLIC "${_constellation_out}")
