# Static tables of the planetary-satellite theories (GUST86, TASS 1.7, L1,
# Phobos and Deimos), generated from the public "satellites" data set.
orvalon3_require_data_set(satellites)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_satellites_dir ${ORVALON3_DATA_SOURCES}/satellites)
set(_satellites_inputs
    ${_satellites_dir}/gust86/gust86.json
    ${_satellites_dir}/tass17/tass17_constants.csv
    ${_satellites_dir}/tass17/tass17_terms.csv
    ${_satellites_dir}/l1/l1_constants.csv
    ${_satellites_dir}/l1/l1_terms.csv)
# The Phobos and Deimos term list is optional: without it only the leading
# terms are built in. Re-run the configure step after adding it.
if(EXISTS ${_satellites_dir}/mars/marssat_terms.csv)
  list(APPEND _satellites_inputs ${_satellites_dir}/mars/marssat_terms.csv)
endif()
set(_satellites_generator ${CMAKE_SOURCE_DIR}/tools/gen_satellites/gen_satellites.py)
set(_satellites_output ${CMAKE_CURRENT_BINARY_DIR}/SatelliteTheoryTables.cpp)

add_custom_command(
  OUTPUT ${_satellites_output}
  COMMAND ${Python3_EXECUTABLE} ${_satellites_generator} ${_satellites_output} ${_satellites_dir}
  DEPENDS ${_satellites_generator} ${_satellites_inputs}
  COMMENT "Generating the planetary-satellite theory tables"
  VERBATIM)
target_sources(orvalon3_astro PRIVATE ${_satellites_output})
