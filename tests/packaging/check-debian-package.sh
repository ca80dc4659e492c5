#!/usr/bin/env bash
# Builds the Debian package with CPack from the build tree, checks it with lintian, unpacks it into
# a scratch folder and runs what it installed: it holds exactly the listed files, owned by root, the
# versions agree, and the unpacked tool loads a plug-in placed in its private folder and no other.
#   check-debian-package.sh CPACK_CONFIG SCRATCH VERSION PRIVATE_DIR APP_ID FILE_LIST
#                           TEST_PLUGIN_DIR DECOY_PLUGIN_DIR PACKAGE_HAS_PLUGIN(0|1) HARDENED(0|1)
set -euo pipefail
config=$1 scratch=$2 version=$3 private=$4 app_id=$5 file_list=$6 test_plugin=$7 decoy_plugin=$8 has_plugin=$9
hardened=${10}

fail() {
  echo "FAIL: $*"
  exit 1
}
expect_eq() {
  [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/zerlok-tool_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

expect_eq "$(dpkg-deb -f "$deb" Version)" "$version" "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for library_package in libc6 libqt6widgets6 libqt6network6 libjpeg62-turbo; do
  grep -qw "$library_package" <<<"$depends" || fail "Depends lacks $library_package: $depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
for recommended in qt6-translations-l10n qt6-wayland; do
  grep -qw "$recommended" <<<"$recommends" || fail "Recommends lacks $recommended: $recommends"
done

# No error; and in a tree built with Debian's hardening flags, none of the hardening tags.
lintian_report=$(lintian --pedantic --fail-on error "$deb" 2>&1 | sed '/^running with root privileges/d') ||
  { echo "$lintian_report"; fail "lintian reports errors"; }
echo "lintian --pedantic: ${lintian_report:-nothing}"
if [ "$hardened" = 1 ] && grep -q 'hardening-' <<<"$lintian_report"; then
  fail "lintian finds binaries built without hardening"
fi

# Exactly the listed files, all owned by root and writable by root only (symbolic links aside).
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
root=$(realpath "$root")
expected=$({
  sed "s|PRIVATE_DIR|$private|; s|APP_ID|$app_id|" "$file_list"
  if [ "$has_plugin" = 1 ]; then echo "usr/$private/libkavrinCore.so"; fi
} | sort)
packed=$(cd "$root" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort)
diff <(echo "$expected") <(echo "$packed") || fail "the package's files differ from $file_list (<: listed, >: packed)"
loose=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || ($1 !~ /^l/ && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"))')
[ -z "$loose" ] || fail "not root's alone: $loose"

# One version everywhere.
expect_eq "$("$root/usr/bin/zerlok-camsim" --version)" "zerlok-camsim $version" "zerlok-camsim --version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "AppStream release"
expect_eq "$(zcat "$root/usr/share/doc/zerlok-tool/changelog.gz" | head -n 1 | cut -d ' ' -f 1-2)" \
  "zerlok-tool ($version)" "changelog"
for page in zerlok-tool zerlok-camsim zerlok-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"zerlok\\\\-tool $version\"" || fail "$page.1 version"
done

"$root/usr/bin/zerlok-camsim" --help | grep -q '^Usage: ' || fail "zerlok-camsim --help"
expect_eq "$("$root/usr/bin/zerlok-cli" --version)" "zerlok-cli $version" "zerlok-cli --version"
bash -c "source /usr/share/bash-completion/bash_completion 2>/dev/null; source '$root/usr/share/bash-completion/completions/zerlok-cli' && complete -p zerlok-cli" >/dev/null ||
  fail "the bash completion of zerlok-cli does not load"

# The tool, started from the shell as a user would, reports the plug-in of its private folder.
tool_version() {
  (cd "$root/usr/bin" && PATH="$root/usr/bin:$PATH" zerlok-tool --version)
}
plugin="$root/usr/$private/libkavrinCore.so"
version_text=$(tool_version)
expect_eq "$(sed -n 1p <<<"$version_text")" "zerlok-tool $version" "zerlok-tool --version"
if [ "$has_plugin" = 1 ]; then
  grep -qF "plate plug-in: $plugin, build " <<<"$version_text" || fail "packaged plug-in not loaded: $version_text"
  if grep -q "kavrin-test" <<<"$version_text"; then fail "the package holds a test plug-in"; fi
else
  expect_eq "$(sed -n 2p <<<"$version_text")" "plate plug-in: none (no plug-in at $plugin)" "without a plug-in"
fi

# A plug-in placed where the README says is found; one beside the link in bin (the current folder
# as well) or on the library search path is not.
cp "$test_plugin/libkavrinCore.so" "$plugin"
cp "$decoy_plugin/libkavrinCore.so" "$root/usr/bin/"
version_text=$(LD_LIBRARY_PATH="$decoy_plugin" tool_version)
expect_eq "$(sed -n 2p <<<"$version_text")" "plate plug-in: $plugin, build \"kavrin-test 1.0\"" "placed plug-in"
echo "package checked: $deb"
