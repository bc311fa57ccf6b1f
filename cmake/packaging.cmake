# Installation to the standard places (GNUInstallDirs) and the Debian package (cpack -G DEB):
# both programs, the desktop entry, the AppStream metainfo, the design file type, the icons
# drawn once as SVG and rendered to PNG here, and manual pages generated from --help.

include(GNUInstallDirs)

set(VELMORA_HOMEPAGE "https://velmora.example" CACHE STRING "Project home page")
set(VELMORA_SCREENSHOT_URL "${VELMORA_HOMEPAGE}/docs" CACHE STRING
    "Where the screenshots of docs/ are published")
set(VELMORA_APPSTREAM_ID "example.velmora.velmora" CACHE STRING
    "AppStream component id: the home page's domain reversed, then the program")
set(VELMORA_MAINTAINER "The velmora developers <maintainers@velmora.example>" CACHE STRING
    "Package maintainer, name <address>")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(velmora_data ${PROJECT_SOURCE_DIR}/data)
set(velmora_generated ${PROJECT_BINARY_DIR}/data)

install(TARGETS velmora velmora-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Hardening as Debian builds its programs: every symbol bound at start, so that the relocations
# can be made read-only.
foreach(program velmora velmora-calc)
  target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()
install(FILES ${velmora_data}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${velmora_data}/velmora.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
configure_file(${velmora_data}/velmora.metainfo.xml.in ${velmora_generated}/velmora.metainfo.xml
               @ONLY)
install(FILES ${velmora_generated}/velmora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Files under /usr/share/doc are compressed as Debian policy has it; -n keeps the archive free of
# time stamps so that two builds give the same bytes.
find_program(VELMORA_GZIP gzip REQUIRED)
function(velmora_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${VELMORA_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source})
endfunction()

configure_file(${velmora_data}/debian/copyright.in ${velmora_generated}/copyright @ONLY)
configure_file(${velmora_data}/debian/changelog.in ${velmora_generated}/changelog @ONLY)
velmora_gzip(${velmora_generated}/changelog ${velmora_generated}/changelog.gz)
install(FILES ${velmora_generated}/copyright ${velmora_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(velmora_package_files ${velmora_generated}/changelog.gz)

# Icons: the application and the design file type, each one SVG, installed as it is and rendered
# at the sizes desktops look up in hicolor.
find_program(VELMORA_RSVG_CONVERT rsvg-convert)
set(velmora_icons apps/velmora mimetypes/application-x-velmora-design)
foreach(icon IN LISTS velmora_icons)
  get_filename_component(context ${icon} DIRECTORY)
  get_filename_component(name ${icon} NAME)
  set(svg ${velmora_data}/icons/${name}.svg)
  install(FILES ${svg}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context})
  if(NOT VELMORA_RSVG_CONVERT)
    continue()
  endif()
  foreach(size 16 32 48 64 128 256)
    set(png ${velmora_generated}/icons/${size}x${size}/${context}/${name}.png)
    file(MAKE_DIRECTORY ${velmora_generated}/icons/${size}x${size}/${context})
    add_custom_command(OUTPUT ${png}
      COMMAND ${VELMORA_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    list(APPEND velmora_package_files ${png})
    install(FILES ${png}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
  endforeach()
endforeach()
if(NOT VELMORA_RSVG_CONVERT)
  message(WARNING "rsvg-convert (librsvg2-bin) not found: only the SVG icons are installed")
endif()

# Manual pages from the programs' own --help and --version, so they follow every change. velmora
# answers both without a display; the UTF-8 locale keeps the Chinese in velmora-calc's text.
find_program(VELMORA_HELP2MAN help2man)
if(VELMORA_HELP2MAN)
  file(MAKE_DIRECTORY ${velmora_generated}/man)
  foreach(program velmora velmora-calc)
    if(program STREQUAL "velmora")
      set(summary "calculation tool for highway culvert design")
    else()
      set(summary "run the velmora culvert calculators over CSV tables")
    endif()
    set(page ${velmora_generated}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${VELMORA_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --name=${summary}
              --include=${velmora_data}/man/${program}.h2m --output=${page}
              $<TARGET_FILE:${program}>
      DEPENDS ${program} ${velmora_data}/man/${program}.h2m
      VERBATIM)
    velmora_gzip(${page} ${page}.gz)
    list(APPEND velmora_package_files ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(WARNING "help2man not found: no manual pages are built")
endif()

add_custom_target(velmora_package_files ALL DEPENDS ${velmora_package_files})

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculation tool for highway culvert design")
# Debian shows the description as it stands: lines under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "velmora helps road designers with the culverts of a highway. In three step"
  "windows with a Chinese interface it computes the culvert lengths from the road"
  "centre line to the portals (with the carriageway widening and the superelevated"
  "cross-section at the culvert station), the volumes and top face area of a"
  "splayed wing wall, and the volumes and surface area of a cone slope."
  "."
  "The batch tool velmora-calc runs the same calculations over CSV tables of many"
  "culverts.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_HOMEPAGE}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond what shlibdeps finds: the figures' labels are set in Noto Serif CJK and the windows in
# Noto Sans CJK SC, the calculation sheet's text in DejaVu Sans and Droid Sans Fallback (text a
# PDF reader extracts as typed); Qt's own texts in Chinese come from qt6-translations-l10n,
# without which the tool still runs with Qt's buttons in English. Qt loads its
# platform plugin at run time; on Debian the X11 one (xcb, and offscreen) ships in libqt6gui6,
# which shlibdeps already names, and the native Wayland one in qt6-wayland (XWayland serves
# without it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-dejavu-core, fonts-droid-fallback")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
