#!/bin/sh
# The strip of the package's build (its CMAKE_STRIP): as Debian's own
# packages are stripped, without the compiler's .comment and .note sections,
# which nothing at run time reads.
exec strip --remove-section=.comment --remove-section=.note "$@"
