#!/usr/bin/env bash
# Signs a Windows program or installer in place with the maker's code-signing certificate:
#   TESSARIN_SIGN_PKCS12         the certificate and its key, a PKCS#12 file
#   TESSARIN_SIGN_PASSWORD       its password (optional)
#   TESSARIN_SIGN_TIMESTAMP_URL  a time-stamping server (optional), so that the signature
#                                stays valid after the certificate expires
# The password reaches osslsigncode through a pipe, never on a command line, which any user
# of the machine can read.
# Usage: sign.sh FILE
set -euo pipefail
shopt -s inherit_errexit
file=$1
: "${TESSARIN_SIGN_PKCS12:?names no certificate}"
options=(sign -pkcs12 "$TESSARIN_SIGN_PKCS12" -h sha256 -n Tessarin -readpass -)
[ -n "${TESSARIN_SIGN_TIMESTAMP_URL:-}" ] && options+=(-ts "$TESSARIN_SIGN_TIMESTAMP_URL")
signed=$(mktemp "$file.XXXXXX")
trap 'rm -f "$signed"' EXIT
# osslsigncode writes to a new file only.
rm -f "$signed"
printf '%s' "${TESSARIN_SIGN_PASSWORD:-}" |
    osslsigncode "${options[@]}" -in "$file" -out "$signed" >/dev/null ||
    { echo "sign.sh: could not sign $file" >&2; exit 1; }
cat "$signed" >"$file"
