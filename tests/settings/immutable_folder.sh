#!/usr/bin/env bash
# Runs the read-only folder test of the Windows settings suite against a
# folder that even root cannot add to or remove from (chattr +i), which is
# what Wine, running as root, needs to meet a folder it may not write.
# Exit 77 (skipped) where the file system has no immutable folders.
# Usage: immutable_folder.sh WINE TEST_PROGRAM WORK_FOLDER
set -u
wine="$1" program="$2" work="$3"
folder="$work/read-only folder"
cleanup() { chattr -i "$folder" 2>/dev/null; rm -rf "$folder"; }
cleanup
mkdir -p "$folder"
printf '[SETTING]\r\nSPINPOS=5\r\nPOSX=10\r\nPOSY=20\r\n' >"$folder/K52Shattle.ini"
trap cleanup EXIT
if ! chattr +i "$folder" 2>/dev/null || touch "$folder/probe" 2>/dev/null; then
  echo "no immutable folders here"
  exit 77
fi
K52_READ_ONLY_FOLDER="Z:${folder//\//\\}" "$wine" "$program" --gtest_filter='ReadOnlyFolderTest.*'
