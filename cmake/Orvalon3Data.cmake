# Checks that a data set of the public source folder is present and fails the
# configuration with a message that names it when it is not.
function(orvalon3_require_data_set set_name)
  set(_dir "${ORVALON3_DATA_SOURCES}/${set_name}")
  if(NOT IS_DIRECTORY "${_dir}")
    message(FATAL_ERROR "Missing public data set '${set_name}': expected the folder ${_dir}. "
                        "Point ORVALON3_DATA_SOURCES at the folder holding the data sets.")
  endif()
endfunction()
