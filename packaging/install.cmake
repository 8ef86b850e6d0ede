# What `cmake --install` puts where (under --prefix, and DESTDIR when set), and the Debian
# package that `cpack -G DEB` makes of the same tree under /usr:
#
#   bin/benthorix, bin/benthorix-shot, bin/benthorix-xscreensaver-add
#   libexec/xscreensaver/benthorix               a link to bin/benthorix, where XScreenSaver
#                                                looks for its hacks
#   share/xscreensaver/config/benthorix.xml      the settings page in xscreensaver-settings
#   share/man/man6/benthorix.6.gz                and the two other commands' names linked to it
#   share/doc/benthorix/                         README.md, copyright, changelog.gz
#
# Only the X11 program installs this way; the Windows screensaver is a single file.

include(GNUInstallDirs)
# Debian names the documentation folder after the package, in lower case.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/benthorix)
# Folders get the usual permissions whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)
set(hack_dir ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
set(man6_dir ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS benthorix benthorix-shot benthorix-xscreensaver-add
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A relative link works under any prefix and in a staging folder alike.
file(RELATIVE_PATH program_from_hack_dir /prefix/${hack_dir}
     /prefix/${CMAKE_INSTALL_BINDIR}/benthorix)
file(MAKE_DIRECTORY ${packaging_build}/hack ${packaging_build}/man6)
file(CREATE_LINK ${program_from_hack_dir} ${packaging_build}/hack/benthorix SYMBOLIC)
install(FILES ${packaging_build}/hack/benthorix DESTINATION ${hack_dir})

install(FILES ${packaging_source}/benthorix.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Manual pages and the changelog are installed compressed, as Debian wants them; -n keeps the
# name and time out of the archive, so the same sources give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${packaging_source}/benthorix.6 ${packaging_build}/benthorix.6 @ONLY)
configure_file(${packaging_source}/changelog.in ${packaging_build}/changelog @ONLY)
# Its Source is the project's address.
configure_file(${packaging_source}/copyright ${packaging_build}/copyright @ONLY)
add_custom_command(
  OUTPUT ${packaging_build}/man6/benthorix.6.gz ${packaging_build}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${packaging_build}/benthorix.6 > ${packaging_build}/man6/benthorix.6.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${packaging_build}/changelog > ${packaging_build}/changelog.gz
  DEPENDS ${packaging_build}/benthorix.6 ${packaging_build}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(benthorix_manual ALL
                  DEPENDS ${packaging_build}/man6/benthorix.6.gz ${packaging_build}/changelog.gz)
set(manual_pages ${packaging_build}/man6/benthorix.6.gz)
foreach(command benthorix-shot benthorix-xscreensaver-add)
  file(CREATE_LINK benthorix.6.gz ${packaging_build}/man6/${command}.6.gz SYMBOLIC)
  list(APPEND manual_pages ${packaging_build}/man6/${command}.6.gz)
endforeach()
install(FILES ${manual_pages} DESTINATION ${man6_dir})

# A stripped install (cmake --install --strip, and the Debian package, which strips) also drops
# the compiler's comment and note sections, as Debian's own packaging does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program benthorix benthorix-shot benthorix-xscreensaver-add)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"Could not strip \${program}\")
      endif()
    endforeach()
  endif()")

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${packaging_build}/copyright
              ${packaging_build}/changelog.gz
        DESTINATION ${doc_dir})

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME benthorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmark)
set(CPACK_PACKAGE_CONTACT "Quillmark <benthorix@quillmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated underwater screensaver for XScreenSaver")
set(CPACK_PACKAGE_DESCRIPTION
    "An underwater world in OpenGL: caterpillars made of spheres and spines swim in\n"
    "from the fog and hunt jellyfish, bubbles rise, coloured light shafts come and\n"
    "go over the sea floor, and a camera roams and follows the creatures.\n"
    "\n"
    "It installs as an XScreenSaver hack with a settings page, and\n"
    "benthorix-xscreensaver-add puts it into a user's list of hacks. It also runs\n"
    "on its own, full screen or in a window, with its own settings dialog, and full\n"
    "screen natively on Wayland desktops (layer shell or xdg-shell), started by an\n"
    "idle tool such as swayidle or by its own --idle watch. It never locks the\n"
    "screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BENTHORIX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
# The settings dialog's link opens through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
