#!/usr/bin/env bash
# The winget manifests that scripts/release.sh publishes, written for the Windows build's
# downloads and checked as winget's community repository takes them
# (check_winget_manifests.py); and the check itself, which must refuse manifests with a
# wrong hash, a version YAML reads as a number, or an installer missing.
# Usage: winget_manifests.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
report_failures
build=$(realpath "$1")
need python3
python3 -c 'import yaml' 2>/dev/null || skip "python3-yaml is not installed"
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
web_address=$(sed -n 's/^TESSARIN_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")

echo "# the manifests of the build's downloads are complete, agree and name them"
folder=$("$here/../../scripts/winget-manifests.sh" "$build" "$build" "$work/good")
check() { "$here/check_winget_manifests.py" "$1" "$build" "$web_address" "$version"; }
check "$work/good"

echo "# the check refuses a wrong hash, an unquoted version and a missing installer"
# Copies the good manifests, changes the installer manifest with a Python expression on its
# text (t) or on what it holds (m), and requires the check to fail.
spoil()
{
    local name=$1 change=$2
    rm -rf "$work/spoilt" && cp -r "$work/good" "$work/spoilt"
    python3 - "$work/spoilt/${folder#"$work/good/"}"/*.installer.yaml "$change" <<'PYTHON'
import sys, yaml
path, change = sys.argv[1], sys.argv[2]
t = open(path, encoding="utf-8").read()
m = yaml.safe_load(t)
result = eval(change)
open(path, "w", encoding="utf-8").write(result if isinstance(result, str) else yaml.safe_dump(m))
PYTHON
    ! check "$work/spoilt" 2>"$work/spoilt.log" || fail "the check took manifests with $name"
    echo "refused $name: $(sed -n "1s/^FAIL: //p" "$work/spoilt.log")"
}
spoil "the MSI named by the setup program's hash" \
    '[i.update(InstallerSha256=m["Installers"][0]["InstallerSha256"]) for i in m["Installers"][2:]]'
spoil "an unquoted version" 't.replace("PackageVersion: \"%s\"" % m["PackageVersion"], "PackageVersion: %s" % m["PackageVersion"])'
spoil "no MSI" 'm["Installers"].pop()'
echo "all winget manifest checks passed"
