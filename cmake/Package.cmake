# The Debian package (scripts/package.sh runs cpack with this configuration):
# what `cmake --install` installs, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvell-plus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvell Plus")
set(CPACK_PACKAGE_CONTACT "Korvell Plus maintainers <maintainers@users.noreply.c-seed-6fb96b76.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mortgage calculator and amortization schedules")
# Lines of at most 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Korvell Plus computes the missing one of a mortgage's amount, interest\n"
  "rate, payment, remaining balance and amortization period, for nine payment\n"
  "frequencies and seven compounding rules. It builds the full amortization\n"
  "schedule under a 360-day or an exact-day method, lets the user edit it as a\n"
  "lender's statement changes (lumpsums, payment series, rate changes, locked\n"
  "rows, footnotes), saves it as a data file, and shows, prints and exports\n"
  "Year End and Summary reports and charts. Numbers and dates follow the\n"
  "user's regional settings.\n"
  "\n"
  "The package holds the window program kvplus and kvplus-cli, which does the\n"
  "same calculations, schedules, edits, reports and exports from the command\n"
  "line.")

# The install code writes the menu entry with the prefix it is installed
# under: through DESTDIR, that is /usr and not the staging folder.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
# Strips what install(TARGETS) installs; bin/kvplus is installed as a plain
# file and keeps its package (its launcher part is stripped already).
set(CPACK_STRIP_FILES ON)
# cpack (and make install) install what the build made and never build: a
# build started by cpack would repack bin/kvplus while other programs may be
# running it. scripts/package.sh builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KV_REPOSITORY_URL})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries come from dpkg-shlibdeps (lowest versions their
# symbols need); the fonts are asked for by name and not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")

include(CPack)
