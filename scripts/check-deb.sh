#!/usr/bin/env bash
# Checks the packages scripts/build-deb.sh left in build/deb/RELEASE/ (or OUT_DIR) for ARCH
# with Debian's own tools:
#   - the binary package's fields, dependencies and files;
#   - blhc on the build log: every hardening flag on every compiler and linker line, and
#     stack clash and control flow protection on every line that compiles the program,
#     where the release's dpkg asks for them on that architecture;
#   - hardening-check on the packaged program: every protection the architecture has;
#   - amd64, as root: piuparts (scripts/piuparts.sh) installs, removes and purges the
#     packages in a plain system of the release, and upgrades to them from the earlier build
#     --upgrade-from DEB names; as a normal user, piuparts is left out: it needs root;
#   - the packages are reproducible: built once more by sbuild from the same source package,
#     in another folder, with another language and time zone, and at a later time, they are
#     the same to the byte. That build also runs lintian --pedantic of the package's own release on
#     the source and binary packages (no error, warning or pedantic tag; the overrides in
#     debian/ give their reasons) and, for amd64, the autopkgtest (debian/tests) in a plain
#     system of the release: as it checks packages the same to the byte, it checks these.
#   - another architecture's packages: the autopkgtest in a plain system of the release and
#     architecture, under emulation (deb_autopkgtest), where apt installs the package with all
#     it needs. (piuparts, which would also run there under emulation, checks amd64's alone:
#     what it checks, the package's files and maintainer scripts, is the same on every one.)
# It writes only in that folder (the piuparts log and the second build's log), so that many
# checks run at once from one tree (scripts/release.sh).
# Usage: scripts/check-deb.sh [--upgrade-from DEB] bookworm|trixie|forky ARCH [OUT_DIR]
#        ARCH: amd64, arm64, armhf, ppc64el or s390x; riscv64 from trixie on; i386 on bookworm
# Runs as a normal user or as root, as scripts/build-deb.sh does.
caller=$PWD
cd "$(dirname "$0")/.."
source scripts/deb-builder.sh
deb_check_arguments "$caller" "$@"
scripts/setup.sh deb

deb=$out/tessarin_${version}_$arch.deb
dbgsym=$out/tessarin-dbgsym_${version}_$arch.deb
work=$(mktemp -d)
at_exit "rm -rf '$work'"
# A check that fails ends the script; the build in the background is let finish first.
at_exit wait

# The plain system the amd64 autopkgtest installs the packages into.
[ "$arch" != amd64 ] || plain=$(deb_system minbase "$release")
# The second build's settings: another language and time zone (each build has a folder of its
# own, named at random); and sbuild exits 0 when lintian or the autopkgtest fails, unless told
# otherwise.
cat >"$work/sbuild.conf" <<'END'
$lintian_require_success = 1;
$autopkgtest_require_success = 1;
$lintian_opts = ['--pedantic', '--display-info', '--fail-on', 'error,warning,pedantic',
                 '--tag-display-limit', '0'];
$build_environment = { 'TZ' => 'XYZ-14', 'LANGUAGE' => 'de' };
$autopkgtest_root_args = '';
END
again_options=(--run-lintian)
if [ "$arch" = amd64 ]; then
    # autopkgtest's apt finds the lists of the system's archive empty, as mmdebstrap leaves
    # them, and updates them first (-U).
    testbed=(unshare --tarball "$plain")
    # shellcheck disable=SC2016 # sbuild's own (Perl) variable, not the shell's
    printf '$autopkgtest_opts = [%s];\n' "$(printf "'%s', " -U -- "${testbed[@]}")" \
        >>"$work/sbuild.conf"
    again_options+=(--run-autopkgtest)
fi
# The packages built once more, in the background while the checks below run. Beside the
# source package, as the autopkgtest takes its tests from there.
mkdir -p "$work/again"
dcmd cp "$out/tessarin_$version.dsc" "$work/again/"
(
    export SBUILD_CONFIG=$work/sbuild.conf
    deb_binary_build "$release" "$arch" "$work/again/tessarin_$version.dsc" "$work/again" \
        "${again_options[@]}"
) >"$work/again.log" 2>&1 &
again_build=$!
# Another architecture's autopkgtest, meanwhile.
autopkgtest_run=
if [ "$arch" != amd64 ]; then
    deb_autopkgtest "$release" "$arch" "$out/tessarin_$version.dsc" "$deb" \
        "$work/autopkgtest" >"$work/autopkgtest.log" 2>&1 &
    autopkgtest_run=$!
fi

echo "== the package's fields, dependencies and files"
check_fields()
{
    local depends wanted
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Debian 13 renamed Qt's libraries for 64-bit time on 32-bit ARM (t64). Qt's catalogues
    # come with the program's own translations.
    for wanted in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-translations-l10n; do
        grep -Eq "(^|, )$wanted(t64)?( |,|$)" <<<"$depends" ||
            die "the package does not depend on $wanted"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || die "the package is not in section games"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || die "the package is not for $arch"
}
check_files()
{
    local id expected files
    id=$(dpkg-deb -c "$deb" | sed -n 's|.*/usr/share/applications/\(.*\)\.desktop$|\1|p')
    [ -n "$id" ] || die "the package has no desktop entry"
    expected="./usr/games/tessarin
./usr/share/applications/$id.desktop
./usr/share/doc/tessarin/changelog.Debian.gz
./usr/share/doc/tessarin/changelog.gz
./usr/share/doc/tessarin/copyright
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/man/man6/tessarin.6.gz
./usr/share/metainfo/$id.metainfo.xml"
    files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | LC_ALL=C sort)
    if [ "$files" != "$expected" ]; then
        diff <(echo "$expected") <(echo "$files") >&2 || true
        die "the package's files are not the expected ones"
    fi
}
check_fields
check_files
echo "the fields, dependencies and files are the expected ones"

echo "== blhc"
# CMake 3.31 (Debian 13) lists the compiler's predefined macros for moc with a command that
# compiles nothing (-dM -E) and leaves out the preprocessor flags; blhc takes it for a compiler
# line without them.
run_blhc()
{
    blhc --all --debian --ignore-line '.* -dM -E -c .*/CMakeCXXCompilerABI\.cpp .*' "$1"
}
log=$out/tessarin_${version}_$arch.build
run_blhc "$log" || die "blhc found missing flags"
# And it still judges the lines: the same log with one compiler line stripped of a hardening
# flag fails.
sed '0,/ -fstack-protector-strong \(.* -c [^ ]*\.cpp\)$/s// \1/' "$log" >"$work/weakened.build"
cmp -s "$log" "$work/weakened.build" && die "no compiler line with -fstack-protector-strong"
! run_blhc "$work/weakened.build" >"$work/weakened.blhc" 2>&1 &&
    grep -q '^CXXFLAGS missing (-fstack-protector-strong)' "$work/weakened.blhc" || {
    cat "$work/weakened.blhc" >&2
    die "blhc did not find the compiler line without -fstack-protector-strong"
}
echo "blhc passes the build log, and fails it with one compiler line stripped of" \
    "-fstack-protector-strong"

echo "== stack clash and control flow protection on every line that compiles the program"
# blhc on Debian 12 checks neither, and hardening-check cannot see them in an ARM program.
# A cross build also compiles its icon drawer for the build machine, which runs only there.
check_compile_lines()
{
    local log=$1 wanted=() compiler=' -c ' lines flag missing
    # Stack clash protection: Debian 13's dpkg asks for it on amd64 and ARM alone (GCC has
    # none for RISC-V at all); Debian 12's dpkg knows no such feature, and debian/rules asks for
    # it on every architecture there.
    case "$arch:$release" in
        amd64:* | arm64:* | armhf:* | *:bookworm) wanted=(-fstack-clash-protection) ;;
    esac
    case "$arch" in
        amd64) wanted+=(-fcf-protection) ;;
        arm64) wanted+=(-mbranch-protection=standard) ;;
    esac
    [ "$arch" = "$deb_build_arch" ] ||
        compiler="/$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)-g++ "
    lines=$(grep -F -- "$compiler" "$log" | grep -E -- ' -c [^ ]+\.cpp$' |
        grep -v -- ' -dM -E ') || die "no line in the build log compiles the program"
    for flag in "${wanted[@]}"; do
        missing=$(grep -cv -e " $flag " <<<"$lines") || true
        [ "$missing" -eq 0 ] ||
            die "$missing of $(wc -l <<<"$lines") compiler lines lack $flag, such as: $(grep -v -e " $flag " <<<"$lines" | head -n 1)"
    done
    if [ ${#wanted[@]} -eq 0 ]; then
        echo "Debian $release asks for neither protection on $arch: nothing to ask of its" \
            "$(wc -l <<<"$lines") compiler lines"
    else
        echo "$(wc -l <<<"$lines") compiler lines have ${wanted[*]}"
    fi
}
check_compile_lines "$log"

echo "== hardening-check"
dpkg-deb -x "$deb" "$work/root"
# hardening-check sees control flow protection only in amd64's CET marking, which a program
# gets when every object linked into it has it. The C library start-up files of Debian 12 and
# 13 lack it, so no program linked on Debian has it, though its code is compiled with
# -fcf-protection (which blhc checked). armhf has no such protection.
# It looks for stack clash protection with the build machine's objdump, which cannot read an
# ARM program ("can't disassemble", then "unknown", which is no failure); the compiler lines
# above show it there.
# Where long double is IEEE's 128-bit type (Debian 14's ppc64el), glibc names the fortified
# printf functions __NAME_chkieee128, which Debian 12's hardening-check does not know: it
# then finds only unprotected functions. There the fortified functions are looked for here.
program=$work/root/usr/games/tessarin
hardening_options=(--nocfprotection)
fortified=$(nm -D --undefined-only "$program" | grep -o '__[a-z0-9_]*_chkieee128' | sort -u |
    paste -sd ' ') || true
if [ -n "$fortified" ]; then
    hardening_options+=(--nofortify)
    echo "Fortified functions of 128-bit long double: $fortified"
fi
hardening-check "${hardening_options[@]}" "$program" ||
    die "hardening-check found protections missing"

if [ "$arch" = amd64 ] && ! is_root; then
    echo "== piuparts is left out: it needs root, as it enters its systems with chroot" \
        "(as root: scripts/piuparts.sh)"
elif [ "$arch" = amd64 ]; then
    scripts/piuparts.sh ${upgrade_from:+--upgrade-from "$upgrade_from"} "$release" "$arch" "$out"
fi

echo "== lintian --pedantic, of Debian $release, in the second build"
again_status=0
wait "$again_build" || again_status=$?
# Kept beside the packages, as piuparts' log is: it has lintian's and the autopkgtest's reports.
again_log=$out/tessarin_${version}_$arch.again.build
rm -f "$again_log"
cp "$work/again/tessarin_${version}_$arch.build" "$again_log" 2>/dev/null || true
grep -q '^Running lintian\.\.\.$' "$again_log" 2>/dev/null || {
    cat "$work/again.log" >&2
    die "the second build failed before lintian"
}
# Run as root, lintian says so; that is not about the packages.
sed -n '/^Running lintian\.\.\.$/,/^[IE]: Lintian run /p' "$again_log" | sed '1d' |
    grep -v 'running with root privileges' || true
grep -qx 'I: Lintian run was successful.' "$again_log" ||
    die "lintian found errors, warnings or pedantic tags"
if [ "$arch" = amd64 ]; then
    echo "== autopkgtest, in the second build"
    sed -n '/@@@@@@@@@@@@@@@@@@@@ summary$/,/^$/p' "$again_log"
    grep -qx 'I: Autopkgtest run was successful.' "$again_log" ||
        die "the autopkgtest failed; the second build's log: ${again_log##*/}"
fi
[ "$again_status" -eq 0 ] || { cat "$work/again.log" >&2; die "the second build failed"; }

echo "== reproducible: comparing with the packages built again"
for package in "$deb" "$dbgsym"; do
    again=$work/again/$(basename "$package")
    if ! cmp -s "$package" "$again"; then
        sha256sum "$package" "$again" >&2
        dpkg-deb -x "$again" "$work/again-root"
        rm -rf "$work/root" && dpkg-deb -x "$package" "$work/root"
        diff <(cd "$work/root" && find . -type f -exec sha256sum {} + | sort -k2) \
            <(cd "$work/again-root" && find . -type f -exec sha256sum {} + | sort -k2) >&2 || true
        die "$(basename "$package") is not the same when built again"
    fi
done
echo "the packages are the same to the byte when built again"
if [ -n "$autopkgtest_run" ]; then
    echo "== autopkgtest, in a plain Debian $release $arch system under emulation"
    autopkgtest_status=0
    wait "$autopkgtest_run" || autopkgtest_status=$?
    cp "$work/autopkgtest.log" "$out/tessarin_${version}_$arch.autopkgtest"
    sed -n '/@@@@@@@@@@@@@@@@@@@@ summary$/,$p' "$work/autopkgtest.log"
    [ "$autopkgtest_status" -eq 0 ] || {
        tail -n 40 "$work/autopkgtest.log" >&2
        die "the autopkgtest failed; its log: $out/tessarin_${version}_$arch.autopkgtest"
    }
fi
echo "all checks of the $release $arch packages passed"
