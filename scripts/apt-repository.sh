# shellcheck shell=bash
# Tessarin's apt repository, made with Debian's own reprepro and signed with GnuPG: what
# scripts/release.sh publishes and tests/deb/apt_repository.sh installs from. It has a suite
# for each Debian release, named by its codename (bookworm, trixie, forky), with the source and
# binary packages, and beside it one for the debug symbols (bookworm-debug and the others), as
# Debian's own archive has, so that users of the main suites never see them.
#
# reprepro keeps its database and configuration in a folder of its own; the published folder
# holds only what apt reads (dists/, pool/) and the key. Source it after
# scripts/deb-builder.sh, whose deb_release and deb_archs it uses.

apt_releases=(bookworm trixie forky)
# Every architecture of any of them (deb_archs).
apt_archs=$(for release in "${apt_releases[@]}"; do deb_archs "$release"; done | tr ' ' '\n' |
    sort -u | paste -sd ' ')

# Takes the key that signs the repository into apt_key (its fingerprint): the secret key
# that KEY names in the user's keyring, or, when KEY is empty, a new key made for this run
# alone in a GnuPG home of its own in THROWAWAY_DIR, which GNUPGHOME then names, and
# apt_throwaway_key is true.
# Usage: apt_signing_key KEY THROWAWAY_DIR
apt_signing_key()
{
    local name=$1 home=$2
    apt_throwaway_key=false
    if [ -z "$name" ]; then
        apt_throwaway_key=true
        mkdir -p "$home" && chmod 700 "$home"
        export GNUPGHOME=$home
        name="Tessarin throwaway release key"
        gpg --batch --passphrase '' --quick-generate-key "$name" ed25519 sign never \
            >"$home/generate.log" 2>&1 || {
            cat "$home/generate.log" >&2
            die "gpg could not make a signing key"
        }
    fi
    # The primary key's fingerprint: the first after the secret key's own line.
    apt_key=$(gpg --batch --with-colons --list-secret-keys -- "$name" 2>/dev/null |
        awk -F: '$1 == "fpr" { print $10; exit }')
    [ -n "$apt_key" ] || die "no secret key '$name' in GnuPG's keyring (${GNUPGHOME:-~/.gnupg})"
}

# Stops the GnuPG agent that signing with a throwaway key started in its home; the home
# itself is the caller's to remove.
apt_signing_key_done()
{
    if ${apt_throwaway_key:-false}; then
        gpgconf --kill gpg-agent 2>/dev/null || true
    fi
}

# Runs reprepro on the repository that apt_repository_make set up; says what it printed
# when it fails.
apt_reprepro()
{
    reprepro --basedir "$apt_state" --outdir "$apt_out" "$@" >"$apt_state/reprepro.log" 2>&1 || {
        cat "$apt_state/reprepro.log" >&2
        die "'reprepro $*' failed"
    }
}

# Sets up an empty repository published in OUT_DIR, signed with apt_key, with reprepro's own
# files in STATE_DIR, and exports the key (armored) to OUT_DIR/tessarin.asc.
# Usage: apt_repository_make STATE_DIR OUT_DIR
apt_repository_make()
{
    apt_state=$1 apt_out=$2
    mkdir -p "$apt_state/conf" "$apt_out"
    local release
    for release in "${apt_releases[@]}"; do
        deb_release "$release"
        # shellcheck disable=SC2154 # deb_release sets it
        printf '%s\n' "Origin: Tessarin" "Label: Tessarin" "Codename: $release" \
            "Architectures: $apt_archs source" "Components: main" \
            "Description: Tessarin for Debian $deb_release_number ($release)" \
            "SignWith: $apt_key" ""
        printf '%s\n' "Origin: Tessarin" "Label: Tessarin debug symbols" \
            "Codename: $release-debug" "Architectures: $apt_archs" "Components: main" \
            "Description: Tessarin's debug symbols for Debian $deb_release_number ($release)" \
            "SignWith: $apt_key" ""
    done >"$apt_state/conf/distributions"
    apt_reprepro export
    gpg --batch --armor --export "$apt_key" >"$apt_out/tessarin.asc" ||
        die "gpg could not export the key $apt_key"
}

# Publishes packages in a release's suites: a source package (.dsc, with its other files
# beside it) and binary packages in RELEASE, debug symbols (tessarin-dbgsym) in RELEASE-debug.
# A package of a newer version replaces the older one, and reprepro signs the suite again.
# Usage: apt_repository_add RELEASE FILE...
apt_repository_add()
{
    local release=$1 file
    shift
    for file in "$@"; do
        case "${file##*/}" in
            *.dsc) apt_reprepro --component main includedsc "$release" "$file" ;;
            tessarin-dbgsym_*.deb) apt_reprepro --component main includedeb "$release-debug" "$file" ;;
            *.deb) apt_reprepro --component main includedeb "$release" "$file" ;;
            *) die "not a package for the apt repository: $file" ;;
        esac
    done
}
