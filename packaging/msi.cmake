# The Windows installer, Benthorix-<version>-x64.msi beside Benthorix.scr, made by wixl (msitools)
# from benthorix.wxs (msi/ holds what it packs): a per-machine install of Benthorix.scr into the 64-bit system folder, listed
# under installed apps with the icon below and BENTHORIX_HOMEPAGE as its help link.
#
# The icon is a frame of the scene, made once with
#   build/benthorix-shot --seed 11 --ticks 6000 --size 256x256 --set Jasnosc=5 --set MaxWezy=8 --out icon.png
#   convert icon.png -define icon:auto-resize=256,48,32,16 packaging/benthorix.ico
find_program(WIXL_PROGRAM wixl)
if(NOT WIXL_PROGRAM)
  message(FATAL_ERROR "wixl is missing: it builds the Windows installer (scripts/setup installs it)")
endif()

# A product code of each version's own, made from the version, so that the same sources make the
# same installer; benthorix.wxs's upgrade code is the namespace.
string(UUID msi_product_code NAMESPACE 7C0CAA42-4613-44D0-9216-B084D7699854
       NAME "Benthorix ${PROJECT_VERSION} x64" TYPE SHA1 UPPER)
# With SOURCE_DATE_EPOCH set in the environment of the build (scripts/release), the installer's
# times and package code are made fixed as well: msi_reproducible.py says how. Debian's own
# Python, which has python3-olefile.
find_program(BENTHORIX_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(msi_reproducible ${BENTHORIX_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/msi_reproducible.py)

set(msi_name Benthorix-${PROJECT_VERSION}-x64.msi)
set(msi_source ${PROJECT_SOURCE_DIR}/packaging/benthorix.wxs)
# What the installer packs, in a folder of its own: wixl finds the files it packs by names
# relative to the folder it runs in. The screensaver goes in without its debugging information,
# as the Debian package's programs do: a third of the size.
set(msi_files ${CMAKE_BINARY_DIR}/msi)
file(MAKE_DIRECTORY ${msi_files})
configure_file(${PROJECT_SOURCE_DIR}/packaging/benthorix.ico ${msi_files}/benthorix.ico COPYONLY)
add_custom_command(
  OUTPUT ${msi_files}/Benthorix.scr
  COMMAND ${CMAKE_STRIP} --strip-all -o ${msi_files}/Benthorix.scr $<TARGET_FILE:Benthorix>
  COMMAND ${msi_reproducible} stamp ${msi_files}/Benthorix.scr ${msi_files}/benthorix.ico
  DEPENDS Benthorix
  COMMENT "Stripping Benthorix.scr for the installer")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/${msi_name}
  COMMAND ${WIXL_PROGRAM} --arch x64
          --define Version=${PROJECT_VERSION}
          --define ProductCode=${msi_product_code}
          --define Scr=Benthorix.scr
          --define Icon=benthorix.ico
          --define Homepage=${BENTHORIX_HOMEPAGE}
          --output ${CMAKE_BINARY_DIR}/${msi_name} ${msi_source}
  COMMAND ${msi_reproducible} fix ${CMAKE_BINARY_DIR}/${msi_name}
  WORKING_DIRECTORY ${msi_files}
  DEPENDS ${msi_files}/Benthorix.scr ${msi_files}/benthorix.ico ${msi_source}
          ${PROJECT_SOURCE_DIR}/packaging/msi_reproducible.py
  COMMENT "Building the Windows installer ${msi_name}")
add_custom_target(benthorix_msi ALL DEPENDS ${CMAKE_BINARY_DIR}/${msi_name})
