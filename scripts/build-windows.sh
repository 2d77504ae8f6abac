#!/usr/bin/env bash
# Cross-builds Tessarin for 64-bit Windows on Debian 12 or 13 and packs it, in build/windows/:
#   Tessarin-VERSION-win64.zip        a portable folder: unpack it anywhere and run tessarin.exe
#   Tessarin-VERSION-win64-setup.exe  an installer (silent with /S)
#   Tessarin-VERSION-win64.msi        a Windows Installer package, for all users, which
#                                     administrators deploy (silent with /qn)
# Installs what it needs, and on first use builds Qt for Windows (scripts/windows-qt.sh),
# which takes about a quarter of an hour on two cores; later runs reuse it.
# With TESSARIN_SIGN_PKCS12 naming a code-signing certificate (and TESSARIN_SIGN_PASSWORD and
# TESSARIN_SIGN_TIMESTAMP_URL when it needs them), tessarin.exe, the uninstaller, the
# installer and the MSI are signed (dist/windows/sign.sh).
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
scripts/setup.sh windows
TESSARIN_WINDOWS_QT=$(scripts/windows-qt.sh)
export TESSARIN_WINDOWS_QT
# Debian 13's compiler and Qt tools build it, on Debian 12 in the Debian 13 system that
# scripts/windows-chroot.sh keeps.
in_build_system=scripts/windows-chroot.sh
$in_build_system cmake --preset windows >/dev/null
$in_build_system cmake --build --preset windows
if [ -n "${TESSARIN_SIGN_PKCS12:-}" ]; then
    if [ ! -r "$TESSARIN_SIGN_PKCS12" ]; then
        echo "build-windows.sh: cannot read $TESSARIN_SIGN_PKCS12" >&2
        exit 1
    fi
    echo "Signing with the certificate in $TESSARIN_SIGN_PKCS12"
else
    echo "Not signing: TESSARIN_SIGN_PKCS12 names no code-signing certificate"
fi
# CPack's own description of what it gave the MSI's script is of no use after it.
(cd build/windows && "../../$in_build_system" cpack >/dev/null && rm -f Tessarin-*-win64-msi.json)
ls -l build/windows/Tessarin-*-win64.zip build/windows/Tessarin-*-win64-setup.exe \
    build/windows/Tessarin-*-win64.msi
