# What installing kvq puts beside the two programs: the desktop entry, the
# chart file type, the icon and its renderings, the AppStream metainfo, the
# manual pages and the package documentation. Sources are in dist/; what is
# made from them goes to dist/ in the build tree.
include(GNUInstallDirs)

# One id names the desktop entry, the metainfo, the file type package and the icon.
set(KVQ_APP_ID io.github.kvq.kvq)
set(KVQ_DIST_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dist)
set(KVQ_DIST_BUILD ${CMAKE_CURRENT_BINARY_DIR}/dist)
set(KVQ_SCREENSHOT_URL ${PROJECT_HOMEPAGE_URL}/screenshot.png)
set(KVQ_PACKAGE_MAINTAINER "kvq developers <kvq@kvq.github.io>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
find_program(DATE date REQUIRED)
execute_process(COMMAND ${DATE} -u -R -d ${KVQ_RELEASE_DATE}
                OUTPUT_VARIABLE KVQ_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

# ---------------------------------------------------------------- icon
set(KVQ_ICON_SVG ${KVQ_DIST_SOURCE}/${KVQ_APP_ID}.svg)
set(KVQ_ICON_PNGS)
foreach(size 48 256)
  set(png ${KVQ_DIST_BUILD}/icons/${size}x${size}/${KVQ_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${KVQ_DIST_BUILD}/icons/${size}x${size}
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${KVQ_ICON_SVG}
                     DEPENDS ${KVQ_ICON_SVG}
                     COMMENT "Rendering the ${size} px icon")
  list(APPEND KVQ_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KVQ_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The editor carries the 48 px rendering in its own binary as its window icon.
set(KVQ_ICON_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/kvq_icon_png.cpp)
add_custom_command(OUTPUT ${KVQ_ICON_SOURCE}
                   COMMAND ${CMAKE_COMMAND} -DINPUT=${KVQ_DIST_BUILD}/icons/48x48/${KVQ_APP_ID}.png
                           -DOUTPUT=${KVQ_ICON_SOURCE} -DSYMBOL=kvq_icon_png
                           -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_file.cmake
                   DEPENDS ${KVQ_DIST_BUILD}/icons/48x48/${KVQ_APP_ID}.png
                           ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_file.cmake
                   COMMENT "Embedding the window icon")
target_sources(kvq PRIVATE ${KVQ_ICON_SOURCE})

# ---------------------------------------------------------------- versioned texts
configure_file(${KVQ_DIST_SOURCE}/${KVQ_APP_ID}.metainfo.xml.in
               ${KVQ_DIST_BUILD}/${KVQ_APP_ID}.metainfo.xml @ONLY)
configure_file(${KVQ_DIST_SOURCE}/changelog.in ${KVQ_DIST_BUILD}/changelog @ONLY)

# Manual pages and the changelog are installed compressed, without a time
# stamp in the gzip header so that rebuilding gives the same bytes.
set(KVQ_GZIPPED)
foreach(page kvq.1 kvq-tool.1)
  configure_file(${KVQ_DIST_SOURCE}/${page}.in ${KVQ_DIST_BUILD}/${page} @ONLY)
endforeach()
foreach(text kvq.1 kvq-tool.1 changelog)
  add_custom_command(OUTPUT ${KVQ_DIST_BUILD}/${text}.gz
                     COMMAND ${GZIP} -9 -n -f -k ${KVQ_DIST_BUILD}/${text}
                     DEPENDS ${KVQ_DIST_BUILD}/${text}
                     COMMENT "Compressing ${text}")
  list(APPEND KVQ_GZIPPED ${KVQ_DIST_BUILD}/${text}.gz)
endforeach()

add_custom_target(kvq_dist ALL DEPENDS ${KVQ_ICON_PNGS} ${KVQ_GZIPPED})

# ---------------------------------------------------------------- install
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installed programs resolve every symbol at start-up, so that their
# relocation table can be made read-only.
target_link_options(kvq PRIVATE -Wl,-z,now)
target_link_options(kvq-tool PRIVATE -Wl,-z,now)
install(TARGETS kvq kvq-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KVQ_DIST_SOURCE}/${KVQ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KVQ_DIST_SOURCE}/${KVQ_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KVQ_DIST_BUILD}/${KVQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KVQ_DIST_BUILD}/kvq.1.gz ${KVQ_DIST_BUILD}/kvq-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KVQ_DIST_SOURCE}/copyright ${KVQ_DIST_BUILD}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${KVQ_DIST_SOURCE}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME kvq)
