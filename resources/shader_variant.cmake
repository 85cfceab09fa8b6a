# Writes one variant of a shader program: the "#version" line of the OpenGL
# flavour (with the default precisions for OpenGL ES) followed by the
# program's body, whose own differences between flavours test GL_ES and
# __VERSION__. A body line #include "<file>" is replaced by that file of the
# body's folder (code that several programs share).
# Run as cmake -DBODY=<body> -DVARIANT=<33|41|30es> -DOUTPUT=<file> -P.
if(VARIANT STREQUAL "33")
  set(_header "#version 330 core\n")
elseif(VARIANT STREQUAL "41")
  set(_header "#version 410 core\n")
elseif(VARIANT STREQUAL "30es")
  set(_header "#version 300 es\nprecision highp float;\nprecision mediump int;\n")
else()
  message(FATAL_ERROR "unknown shader variant \"${VARIANT}\"")
endif()
file(READ ${BODY} _body)
get_filename_component(_folder ${BODY} DIRECTORY)
string(REGEX MATCHALL "#include \"[^\"]+\"\n" _includes "${_body}")
foreach(_include IN LISTS _includes)
  string(REGEX REPLACE "#include \"([^\"]+)\"\n" "\\1" _name "${_include}")
  if(NOT EXISTS ${_folder}/${_name})
    message(FATAL_ERROR "${BODY}: included file ${_name} not found")
  endif()
  file(READ ${_folder}/${_name} _included)
  string(REPLACE "${_include}" "${_included}" _body "${_body}")
endforeach()
file(WRITE ${OUTPUT} "${_header}${_body}")
