#!/usr/bin/env bash
# Writes the winget manifests of a release's Windows downloads, in the layout of winget's
# community repository: OUT_DIR/manifests/<letter>/<Publisher>/<Package>/<Version>/ with the
# version, default-locale and installer manifests. The installers are the setup program for
# the current user (/CurrentUser) and for all users (/AllUsers), and the MSI for all users;
# each is named by its address under TESSARIN_WEB_ADDRESS (download/VERSION/FILE, where the
# release is published) and by the SHA-256 of the file in DOWNLOADS_DIR.
#
# Manifest version 1.12.0: the newest that winget's community repository takes today. Newer
# schemas are published before its validation service accepts them.
#
# Usage: winget-manifests.sh BUILD_DIR DOWNLOADS_DIR OUT_DIR
#   BUILD_DIR      the Windows build (its version, maker and web address)
#   DOWNLOADS_DIR  Tessarin-VERSION-win64-setup.exe and Tessarin-VERSION-win64.msi
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
build=$1 downloads=$2 out=$3
manifest_version=1.12.0

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
maker=$(cache_value TESSARIN_MAKER)
web_address=$(cache_value TESSARIN_WEB_ADDRESS)
description=$(cache_value CMAKE_PROJECT_DESCRIPTION)
[ -n "$version" ] && [ -n "$maker" ] && [ -n "$web_address" ] ||
    { echo "${0##*/}: $build is not a configured Windows build" >&2; exit 1; }
setup=Tessarin-$version-win64-setup.exe msi=Tessarin-$version-win64.msi
for file in "$setup" "$msi"; do
    [ -f "$downloads/$file" ] || { echo "${0##*/}: $downloads has no $file" >&2; exit 1; }
done

# winget's identifier is Publisher.Package, with neither holding a dot or a blank.
publisher_id=$(tr -cd '[:alnum:]-' <<<"$maker")
identifier=$publisher_id.Tessarin
folder=$out/manifests/$(tr '[:upper:]' '[:lower:]' <<<"${publisher_id:0:1}")/$publisher_id/Tessarin/$version
download_url=${web_address%/}/download/$version
sha256() { sha256sum <"$downloads/$1" | cut -d' ' -f1 | tr '[:lower:]' '[:upper:]'; }
product_code=$("$here/windows-chroot.sh" msiinfo export "$downloads/$msi" Property |
    tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')
[ -n "$product_code" ] || { echo "${0##*/}: $msi has no ProductCode" >&2; exit 1; }

# Every manifest starts with the package and its version, and ends with its type. YAML
# takes an unquoted 1.2 for a number, so every value is quoted.
header()
{
    echo "# winget manifest of Tessarin $version, written by Tessarin's scripts/winget-manifests.sh"
    echo "PackageIdentifier: \"$identifier\""
    echo "PackageVersion: \"$version\""
}
footer() { printf 'ManifestType: "%s"\nManifestVersion: "%s"\n' "$1" "$manifest_version"; }

rm -rf "$folder"
mkdir -p "$folder"
{
    header
    echo 'DefaultLocale: "en-US"'
    footer version
} >"$folder/$identifier.yaml"
{
    header
    cat <<EOF
PackageLocale: "en-US"
Publisher: "$maker"
PublisherUrl: "$web_address"
PackageName: "Tessarin"
PackageUrl: "$web_address"
License: "MIT and OFL-1.1"
ShortDescription: "$description"
Moniker: "tessarin"
Tags:
- "dice"
- "game"
EOF
    footer defaultLocale
} >"$folder/$identifier.locale.en-US.yaml"
{
    header
    cat <<EOF
MinimumOSVersion: "10.0.0.0"
Installers:
- Architecture: "x64"
  InstallerType: "nullsoft"
  Scope: "user"
  InstallerUrl: "$download_url/$setup"
  InstallerSha256: "$(sha256 "$setup")"
  InstallerSwitches:
    Custom: "/CurrentUser"
  UpgradeBehavior: "install"
  ProductCode: "Tessarin"
- Architecture: "x64"
  InstallerType: "nullsoft"
  Scope: "machine"
  InstallerUrl: "$download_url/$setup"
  InstallerSha256: "$(sha256 "$setup")"
  InstallerSwitches:
    Custom: "/AllUsers"
  ElevationRequirement: "elevationRequired"
  UpgradeBehavior: "install"
  ProductCode: "Tessarin"
- Architecture: "x64"
  InstallerType: "msi"
  Scope: "machine"
  InstallerUrl: "$download_url/$msi"
  InstallerSha256: "$(sha256 "$msi")"
  InstallerSwitches:
    InstallLocation: "INSTALLDIR=\"<INSTALLPATH>\""
  UpgradeBehavior: "install"
  ProductCode: "$product_code"
EOF
    footer installer
} >"$folder/$identifier.installer.yaml"
echo "$folder"
