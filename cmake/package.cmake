# `make package`: the Debian package of kvq, built by CPack from the install
# rules, named kvq_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvq)
set(CPACK_PACKAGE_VENDOR "the kvq developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for GRAFCET sequential function charts")
set(CPACK_PACKAGE_DESCRIPTION
"kvq draws GRAFCET charts (IEC 60848 sequential function charts) on a grid:
steps, transitions, actions and links. It declares the chart's input and
output signals and assertions, checks receptivities and the chart's
structure, saves charts as .gt text files and exports them to PDF.

kvq-tool does the same work without a display, for scripts and continuous
integration: rewrite, check, expression and PDF commands.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KVQ_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
