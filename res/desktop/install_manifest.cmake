# The list of installed files, kept in the install itself as
# <prefix>/share/k52shuttlenavigate/install_manifest.txt, so that whoever
# installed can uninstall (README) without the build folder, which may be
# another user's. It names itself too. CMake's own install_manifest.txt in
# the build folder is written as well where this user may write there; where
# not (a build made by root, installed by a user into ~/.local), it is left
# out, since writing it would fail the whole install at its very end.
#
# The rule runs last, after every directory's files: it is deferred to the
# end of the top directory. The Debian package has dpkg's own list, so the
# rule is a component of its own that the package does not take.
function(k52_install_manifest_rule)
  string(CONFIGURE [[
    set(k52_manifest "${CMAKE_INSTALL_PREFIX}/share/k52shuttlenavigate/install_manifest.txt")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${k52_manifest}")
    list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" k52_listed)
    message(STATUS "Installing: $ENV{DESTDIR}${k52_manifest}")
    file(WRITE "$ENV{DESTDIR}${k52_manifest}" "${k52_listed}\n")
    execute_process(COMMAND test -w "@PROJECT_BINARY_DIR@" RESULT_VARIABLE k52_build_not_writable)
    if(k52_build_not_writable)
      message(STATUS "The build folder is not this user's: the list of installed files is $ENV{DESTDIR}${k52_manifest} alone")
      return()
    endif()
  ]] code @ONLY)
  install(CODE "${code}" COMPONENT k52_manifest)
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL k52_install_manifest_rule)
