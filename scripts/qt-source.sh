# shellcheck shell=bash
# What every Qt that Tessarin builds for itself shares: its source, Debian's own qt6-base
# source package, and the options that make the build the same to the byte on any machine.

# Configure options of every Qt Tessarin builds: the widgets, dialogs and text formats the
# program never shows, which Qt leaves out cleanly.
# shellcheck disable=SC2034 # for the scripts that source it
qt_unshown=(
    -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_undoview=OFF
    -DFEATURE_columnview=OFF -DFEATURE_wizard=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_movie=OFF -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_menubar=OFF -DFEATURE_statusbar=OFF -DFEATURE_splitter=OFF -DFEATURE_toolbox=OFF
    -DFEATURE_tablewidget=OFF -DFEATURE_treewidget=OFF -DFEATURE_listwidget=OFF
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_keysequenceedit=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
)

# Fetches Debian's qt6-base source package of VERSION into INTO and unpacks it to INTO/source.
# A copy of it in one of the folders FROM... (another Qt build's download) is taken instead,
# without the network. Qt's source comes from the same archive as the binary packages: where
# apt knows no source packages, a deb-src entry is added for every deb entry, once.
qt_fetch_source()
{
    local into=$1 version=$2 sudo=() from dsc files copied=false
    shift 2
    is_root || sudo=(sudo)
    mkdir -p "$into"
    for from in "$@"; do
        dsc=$from/qt6-base_${version#*:}.dsc
        [ -f "$dsc" ] || continue
        # The .dsc and the files it names; dpkg-source checks them against its sums.
        mapfile -t files < <(awk -v from="$from" '/^Files:/ { on = 1; next }
            /^[^ ]/ { on = 0 } on && NF == 3 { print from "/" $3 }' "$dsc")
        cp "$dsc" "${files[@]}" "$into/"
        copied=true
        break
    done
    if ! $copied &&
        ! (cd "$into" && apt-get source --download-only "qt6-base=$version" >/dev/null 2>&1); then
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${sudo[@]}" tee /etc/apt/sources.list.d/tessarin-deb-src.sources >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
                "${sudo[@]}" tee /etc/apt/sources.list.d/tessarin-deb-src.list >/dev/null
        fi
        "${sudo[@]}" apt-get update -qq
        (cd "$into" && apt-get source --download-only "qt6-base=$version" >/dev/null)
    fi
    (cd "$into" && dpkg-source --no-check -x ./*.dsc source >/dev/null)
}

# Prints, one to a line, the configure options that leave no trace of where Qt was built, for
# a Qt whose source is SOURCE and whose build tree is BUILD:
# - relocatable: Qt finds its own files beside its libraries, so the prefix is not written
#   into QtCore;
# - no archive time stamps: without it, Qt compresses its MIME database with CMake's own
#   archiving, which writes the time of the build into the gzip header;
# - the source and build folders written as "qtbase" and "qtbase-build" wherever the compiler
#   writes a file's name (__FILE__ in Qt's warnings, for one).
# The build folder holds the source, so its map comes first: of two that match, GCC takes the
# one given last.
qt_reproducible_options()
{
    local source=$1 build=$2
    local maps="-ffile-prefix-map=$build=qtbase-build -ffile-prefix-map=$source=qtbase"
    printf '%s\n' -DFEATURE_relocatable=ON -DQT_AVOID_CMAKE_ARCHIVING_API=ON \
        "-DCMAKE_C_FLAGS=$maps" "-DCMAKE_CXX_FLAGS=$maps"
}

# Writes to BUILD/built-in-sources.txt the files of Qt's source, relative to SOURCE, that went
# into TARGET...: the sources and the files they include, the pictures and data compiled in
# (and not the CMake scripts that made files of them).
# Which notices those targets owe is read off this list.
qt_list_built_in_sources()
{
    local build=$1 source=$2
    shift 2
    local inputs
    inputs=$(ninja -C "$build" -t inputs "$@")
    {
        echo "$inputs"
        # The headers each object was compiled with, as the compiler reported them.
        grep '\.obj$\|\.o$' <<<"$inputs" | (cd "$build" && xargs ninja -t deps) |
            sed -n 's/^    //p'
    } | (cd "$build" && xargs realpath -m --relative-to="$source") |
        grep -v '^\.\./\|^\.\.$\|\.cmake$' | LC_ALL=C sort -u >"$build/built-in-sources.txt"
}

# Takes the lock of the Qt build in PREFIX for the rest of the run, waiting while another run
# holds it (two clones, or a release beside the tests, with one cache). Each run marks the Qt
# it uses: another build beside it whose name matches PATTERN (of the same kind, with other
# options), which no run has used for a week, goes, unless a run holds it right now.
qt_hold()
{
    local prefix=$1 pattern=$2 old lock
    mkdir -p "$(dirname "$prefix")"
    exec {lock}>"$prefix.lock"
    flock "$lock"
    touch "$prefix.lock"
    find "$(dirname "$prefix")" -maxdepth 1 -name "$pattern.lock" -mtime +6 -print0 |
        while IFS= read -r -d '' old; do
            flock -n "$old" rm -rf "${old%.lock}" && rm -f "$old"
        done
}

# Configures Qt from PREFIX/download/source into its build tree PREFIX, a Qt "non-prefix"
# build against the build system's Qt tools, with the options OPTION...; on failure shows the
# end of configure's log and leaves no half-made configuration behind.
# Usage: qt_configure PREFIX OPTION...
qt_configure()
{
    local prefix=$1
    shift
    cmake -G Ninja -S "$prefix/download/source" -B "$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "$@" >"$prefix/configure.log" 2>&1 || {
        tail -n 40 "$prefix/configure.log" >&2
        rm -f "$prefix/CMakeCache.txt"
        exit 1
    }
}

# Builds TARGET... of the Qt configured in PREFIX; on failure shows the end of the build's log.
# Usage: qt_build PREFIX TARGET...
qt_build()
{
    local prefix=$1
    shift
    cmake --build "$prefix" --target "$@" >"$prefix/build.log" 2>&1 || {
        tail -n 40 "$prefix/build.log" >&2
        exit 1
    }
}
