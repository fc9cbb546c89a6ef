# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE). A .deb
# made from a build other than the "package" preset's would keep the portable
# settings rule, under which root writes K52Shattle.ini into
# /usr/lib/k52shuttlenavigate and every other user starts from it: refused.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_K52_SETTINGS_IN_USER_FOLDER)
  message(FATAL_ERROR "The Debian package is made from the \"package\" preset, which keeps every user's settings "
                      "in their own folder: tools/build.sh package && cpack --preset package")
endif()
