# Turns resource files into a C++ source of byte arrays and the table that
# FindInResourceTable searches. Runs as a script at build time:
#   cmake -DTYPE=TGA -DOUTPUT=<file.cpp> "-DINPUTS=<file>;<file>..." -P embed_resources.cmake
# Each resource is named after its file, without the extension, in upper case.
cmake_minimum_required(VERSION 3.20)

foreach(required TYPE OUTPUT INPUTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "embed_resources.cmake needs -D${required}=...")
  endif()
endforeach()

# CMake regular expressions have no {n} repeat: spell out a line of sixteen bytes.
string(REPEAT "0x..," 16 sixteen_bytes)
set(arrays "")
set(entries "")
list(LENGTH INPUTS count)
foreach(input ${INPUTS})
  get_filename_component(stem ${input} NAME_WE)
  string(TOUPPER ${stem} name)
  string(MAKE_C_IDENTIFIER "${name}_${TYPE}" array)
  file(SIZE ${input} size)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "const std::uint8_t ${array}[${size}] = {\n${bytes}\n};\n\n")
  string(APPEND entries "    {\"${TYPE}\", \"${name}\", ${array}, sizeof ${array}},\n")
endforeach()

file(WRITE ${OUTPUT} "// Made at build time by embed_resources.cmake from the generated pictures; do not edit.
#include \"render/embedded_resources.h\"

namespace {

${arrays}}  // namespace

const TEmbeddedResource EmbeddedResourceTable[] = {
${entries}};
const std::size_t EmbeddedResourceCount = ${count};
")
