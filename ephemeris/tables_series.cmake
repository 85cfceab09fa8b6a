# Static tables of the analytical planetary and lunar series, generated from
# the public "series" data set (eleven JSON coefficient tables).
orvalon3_require_data_set(series)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_series_dir ${ORVALON3_DATA_SOURCES}/series)
set(_series_inputs)
foreach(_t mercury venus earth mars jupiter saturn uranus neptune pluto moonlr moonlat)
  list(APPEND _series_inputs ${_series_dir}/${_t}.json)
endforeach()
set(_series_generator ${CMAKE_SOURCE_DIR}/tools/gen_series/gen_series.py)
set(_series_output ${CMAKE_CURRENT_BINARY_DIR}/SeriesTables.cpp)

add_custom_command(
  OUTPUT ${_series_output}
  COMMAND ${Python3_EXECUTABLE} ${_series_generator} ${_series_output} ${_series_dir}
  DEPENDS ${_series_generator} ${_series_inputs}
  COMMENT "Generating the analytical series tables"
  VERBATIM)
target_sources(orvalon3_ephemeris PRIVATE ${_series_output})
