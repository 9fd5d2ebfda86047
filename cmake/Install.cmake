# What `cmake --install` puts under the prefix, laid out as a distribution
# package lays it out:
#   bin/kvplus, bin/kvplus-cli            the programs users start
#   lib/korvell-plus/                     the runtime the launcher starts, and
#                                         kvplus-cli-qt, which kvplus-cli hands
#                                         Excel 97 and PDF runs to
#   share/korvell-plus/help/              help pages and readme texts
#   share/applications, mime, icons, metainfo, man, bash-completion, doc
# The launcher and kvplus-cli find the runtime and the companion from their
# own place (bin/../lib/korvell-plus), so bin/ and lib/korvell-plus/ are fixed
# rather than CMAKE_INSTALL_BINDIR and LIBDIR, which Debian sets to a
# multiarch folder. Everything else is relative to the prefix, so a whole
# installation can be moved.
#
# Included from the top-level CMakeLists.txt after every folder, so that it
# can name the targets wherever they are defined.

set(KV_APP_ID io.github.korvellplus.KorvellPlus)
set(KV_REPOSITORY_URL "https://github.com/korvellplus/korvell-plus"
    CACHE STRING "Where the project's repository is published; the AppStream metadata links its screenshots there")
set(KV_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(KV_DIST_BUILD_DIR ${CMAKE_BINARY_DIR}/dist)

# The programs. bin/kvplus carries the package after the launcher's image:
# install(PROGRAMS) never strips it (neither --strip nor CPack's stripping
# touch it); the launcher part was stripped before the package was appended.
install(PROGRAMS ${KV_PROGRAM} DESTINATION bin)
install(TARGETS kvplus-cli RUNTIME DESTINATION bin)
install(TARGETS kvruntime kvplus-cli-qt RUNTIME DESTINATION ${KV_PROGRAM_SUBDIR})

# Help pages and readme texts; the program looks for them in
# <its folder>/../share/korvell-plus/help.
install(DIRECTORY ${CMAKE_BINARY_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvell-plus/help)

# The menu entry names the launcher by its full path under the prefix of this
# installation. It is written straight to its destination, not through the
# build tree, so that installs into several prefixes at once do not mix.
install(CODE "
  set(kv_entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/korvell-plus.desktop\")
  set(KV_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/bin/kvplus\")
  message(STATUS \"Installing: \${kv_entry}\")
  configure_file(\"${KV_DIST_DIR}/korvell-plus.desktop.in\" \"\${kv_entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${kv_entry}\")")
install(FILES ${KV_DIST_DIR}/korvell-plus.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KV_DIST_DIR}/korvell-plus.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# AppStream metadata for software centres; its screenshots are the PNG files
# in dist/screenshots/ (scripts/screenshots.sh), linked where the repository
# is published, with the sizes their headers give.
function(kv_png_size name prefix)
  file(READ ${KV_DIST_DIR}/screenshots/${name}.png header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${prefix}_WIDTH ${width} PARENT_SCOPE)
  set(${prefix}_HEIGHT ${height} PARENT_SCOPE)
endfunction()
kv_png_size(calculator KV_SHOT_CALCULATOR)
kv_png_size(schedule KV_SHOT_SCHEDULE)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${KV_DIST_DIR}/screenshots/calculator.png ${KV_DIST_DIR}/screenshots/schedule.png)
configure_file(${KV_DIST_DIR}/korvell-plus.metainfo.xml.in ${KV_DIST_BUILD_DIR}/${KV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${KV_DIST_BUILD_DIR}/${KV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the Debian changelog, compressed as Debian installs them
# (gzip -n: no name or time stamp, so the same source gives the same bytes).
find_program(KV_GZIP gzip REQUIRED)
set(kv_gzipped)
foreach(pair "man/kvplus.1:kvplus.1.gz" "man/kvplus-cli.1:kvplus-cli.1.gz" "changelog:changelog.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(
    OUTPUT ${KV_DIST_BUILD_DIR}/${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DIST_BUILD_DIR}
    COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3.tmp\" && mv \"$3.tmp\" \"$3\"" sh ${KV_GZIP} ${KV_DIST_DIR}/${src}
            ${KV_DIST_BUILD_DIR}/${out}
    DEPENDS ${KV_DIST_DIR}/${src}
    VERBATIM)
  list(APPEND kv_gzipped ${KV_DIST_BUILD_DIR}/${out})
endforeach()
add_custom_target(kvdist_files ALL DEPENDS ${kv_gzipped})
install(FILES ${KV_DIST_BUILD_DIR}/kvplus.1.gz ${KV_DIST_BUILD_DIR}/kvplus-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KV_DIST_DIR}/kvplus-cli.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME kvplus-cli)
install(FILES ${KV_DIST_DIR}/copyright ${KV_DIST_BUILD_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvell-plus)
