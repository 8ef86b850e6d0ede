# The Windows installer, Benthorix-<version>-x64.msi beside Benthorix.scr, made by wixl (msitools)
# from benthorix.wxs: a per-machine install of Benthorix.scr into the 64-bit system folder, listed
# under installed apps with the icon below and BENTHORIX_HOMEPAGE as its help link.
#
# The icon is a frame of the scene, made once with
#   build/benthorix-shot --seed 11 --ticks 6000 --size 256x256 --set Jasnosc=5 --set MaxWezy=8 --out icon.png
#   convert icon.png -define icon:auto-resize=256,48,32,16 packaging/benthorix.ico
find_program(WIXL_PROGRAM wixl)
if(NOT WIXL_PROGRAM)
  message(FATAL_ERROR "wixl is missing: it builds the Windows installer (scripts/setup installs it)")
endif()

set(msi_name Benthorix-${PROJECT_VERSION}-x64.msi)
set(msi_source ${PROJECT_SOURCE_DIR}/packaging/benthorix.wxs)
# wixl finds the files it packs by names relative to the folder it runs in: the icon joins the
# screensaver in the build folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/benthorix.ico ${CMAKE_BINARY_DIR}/benthorix.ico COPYONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/${msi_name}
  COMMAND ${WIXL_PROGRAM} --arch x64
          --define Version=${PROJECT_VERSION}
          --define Scr=$<TARGET_FILE_NAME:Benthorix>
          --define Icon=benthorix.ico
          --define Homepage=${BENTHORIX_HOMEPAGE}
          --output ${msi_name} ${msi_source}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS Benthorix ${msi_source} ${CMAKE_BINARY_DIR}/benthorix.ico
  COMMENT "Building the Windows installer ${msi_name}")
add_custom_target(benthorix_msi ALL DEPENDS ${CMAKE_BINARY_DIR}/${msi_name})
