#!/usr/bin/env bash
# Signing the Windows packages with a code-signing certificate, as a maker who has one does:
# packed from the build with a throwaway certificate made here, the program in the zip, the
# installer, the uninstaller it writes and the MSI carry a signature that verifies, and one
# changed byte breaks it. The password shows in no output. Packed without a certificate,
# nothing is signed.
# Usage: signing.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../../scripts/xsession.sh"
build=$(realpath "$1")
need openssl osslsigncode unzip
# Packs with the tools that built the program (scripts/windows-chroot.sh).
build_system=$(realpath "$(dirname "$0")/../../scripts/windows-chroot.sh")
unsigned_setup=$(ls "$build"/Tessarin-*-win64-setup.exe)

# A certificate authority of our own and a code-signing certificate it issued, with its key
# in a PKCS#12 file under a password.
certificates()
{
    cd "$work"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 \
        -subj "/CN=Tessarin test authority" -addext basicConstraints=critical,CA:TRUE \
        -addext keyUsage=critical,keyCertSign
    openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
        -subj "/CN=Tessarin test signer"
    printf '%s\n' basicConstraints=CA:FALSE keyUsage=digitalSignature \
        extendedKeyUsage=codeSigning >signer.ext
    openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
        -extfile signer.ext -out signer.pem
    openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem \
        -passout env:TESSARIN_SIGN_PASSWORD -out signer.p12
}
export TESSARIN_SIGN_PASSWORD="a throwaway password"
(certificates) >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log"; fail "openssl failed"; }

verifies() { osslsigncode verify -CAfile "$work/ca.pem" -in "$1" >"$work/verify.log" 2>&1; }

# Verifies a signed file, then a copy of it with one byte in the middle changed.
check_signed()
{
    verifies "$1" || { cat "$work/verify.log"; fail "$2 is not signed, or its signature fails"; }
    cp "$1" "$work/changed.exe"
    local middle=$(($(stat -c %s "$1") / 2))
    local byte
    byte=$(od -An -tu1 -j "$middle" -N1 "$1" | tr -d ' ')
    printf "\\$(printf %03o $(((byte + 1) % 256)))" |
        dd of="$work/changed.exe" bs=1 seek="$middle" conv=notrunc status=none
    ! verifies "$work/changed.exe" || fail "$2 with one byte changed still verifies"
}

echo "# packed without a certificate, the installer carries no signature"
! osslsigncode extract-signature -in "$unsigned_setup" -out "$work/none.der" >/dev/null 2>&1 ||
    fail "the installer packed without a certificate is signed"

echo "# packed with a certificate, the program, the installers and the uninstaller are signed"
(cd "$build" && TESSARIN_SIGN_PKCS12="$work/signer.p12" "$build_system" cpack -V -B "$work/signed") \
    >"$work/cpack.log" 2>&1 || { tail -n 30 "$work/cpack.log"; fail "cpack could not sign"; }
! grep -qF "$TESSARIN_SIGN_PASSWORD" "$work/cpack.log" || fail "the password shows in cpack's output"
setup=$(ls "$work"/signed/Tessarin-*-win64-setup.exe)
zip=$(ls "$work"/signed/Tessarin-*-win64.zip)
check_signed "$setup" "the installer"

check_signed "$(ls "$work"/signed/Tessarin-*-win64.msi)" "the MSI"

unzip -q -d "$work/unzipped" "$zip"
check_signed "$(find "$work/unzipped" -name tessarin.exe)" "tessarin.exe in the zip"

# The uninstaller is written by the installer: install into a folder of the test's own.
start_xvfb
start_wine_prefix
wine "$setup" /S '/D=C:\signed'
wineserver -w
installed=$WINEPREFIX/drive_c/signed
check_signed "$installed/Uninstall.exe" "the uninstaller"
check_signed "$installed/tessarin.exe" "the installed tessarin.exe"
echo "all signing checks passed"
