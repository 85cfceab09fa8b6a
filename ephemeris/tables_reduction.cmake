# Static tables of the time scales, nutation and constellation lookup, written
# into the build folder from the public data sets.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
orvalon3_require_data_set(nutation)
orvalon3_require_data_set(deltat)
orvalon3_require_data_set(constellations)

set(_gen ${CMAKE_SOURCE_DIR}/tools/gen_tables/gen_ephemeris_tables.py)
set(_nutation_inputs
  ${ORVALON3_DATA_SOURCES}/nutation/lunisolar_78_reconstructed.csv
  ${ORVALON3_DATA_SOURCES}/nutation/iau2000b_lunisolar_77.csv)
set(_deltat_inputs
  ${ORVALON3_DATA_SOURCES}/deltat/deltat_yearly_1620_2017.csv
  ${ORVALON3_DATA_SOURCES}/deltat/deltat_century_-1000_1700.csv)
set(_constellation_inputs
  ${ORVALON3_DATA_SOURCES}/constellations/roman1987_b1875_strips.csv)

foreach(_kind nutation deltat constellation)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/ReferenceTables_${_kind}.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND Python3::Interpreter ${_gen} ${_kind} ${ORVALON3_DATA_SOURCES} ${_out}
    DEPENDS ${_gen} ${_${_kind}_inputs}
    COMMENT "Generating the ${_kind} tables"
    VERBATIM)
  target_sources(orvalon3_ephemeris PRIVATE ${_out})
endforeach()
