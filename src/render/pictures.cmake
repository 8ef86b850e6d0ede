# The scene's pictures (BENTHORIX_PICTURE_NAMES), drawn at build time by our own generator (tools/texture_generator)
# into ${CMAKE_BINARY_DIR}/resources, where they stay for anything else that wants the files (the
# Windows build's resource script, the fuzzer's seeds), and then written into a source file as
# byte arrays. Sets `embedded_pictures_source` to that file.

set(picture_dir ${CMAKE_BINARY_DIR}/resources)
benthorix_picture_files(picture_files ${picture_dir})

add_custom_command(
  OUTPUT ${picture_files}
  COMMAND benthorix_texture_generator ${picture_dir} ${BENTHORIX_PICTURE_NAMES}
  DEPENDS benthorix_texture_generator
  COMMENT "Drawing the scene's pictures into ${picture_dir}"
  VERBATIM)
# Other folders wait for the files through this target; a custom command's outputs belong to
# the folder that made them.
add_custom_target(benthorix_pictures DEPENDS ${picture_files})

set(embedded_pictures_source ${CMAKE_CURRENT_BINARY_DIR}/embedded_resource_data.cpp)
add_custom_command(
  OUTPUT ${embedded_pictures_source}
  COMMAND ${CMAKE_COMMAND} -DTYPE=TGA -DOUTPUT=${embedded_pictures_source} "-DINPUTS=${picture_files}"
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_resources.cmake
  DEPENDS ${picture_files} ${CMAKE_CURRENT_LIST_DIR}/embed_resources.cmake
  COMMENT "Building the pictures into ${embedded_pictures_source}"
  VERBATIM)
