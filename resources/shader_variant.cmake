# Writes one variant of a shader program: the "#version" line of the OpenGL
# flavour (with the default precisions for OpenGL ES) followed by the
# program's body, whose own differences between flavours test GL_ES and
# __VERSION__. Run as cmake -DBODY=<body> -DVARIANT=<33|41|30es> -DOUTPUT=<file> -P.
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
file(WRITE ${OUTPUT} "${_header}${_body}")
