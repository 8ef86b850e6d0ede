# The scene's six pictures, under the upper-case names the renderer looks them up by: the one
# list that the generator is told to draw (src/render/pictures.cmake), that is built into the
# Linux programs as byte arrays and that the Windows resource script holds.
set(BENTHORIX_PICTURE_NAMES SWIATLO SNOP TLO SYF WAZ BABEL)

# benthorix_picture_files(<variable> <folder>): the pictures' TGA files in <folder>.
function(benthorix_picture_files variable folder)
  set(files "")
  foreach(name ${BENTHORIX_PICTURE_NAMES})
    list(APPEND files ${folder}/${name}.tga)
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
