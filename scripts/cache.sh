# shellcheck shell=bash
# Where the scripts keep what outlives a clone: the systems they build and test in, and Qt
# for Windows. TESSARIN_CACHE when it is set; otherwise root's /var/cache/tessarin, and a
# normal user's own ~/.cache/tessarin (or XDG_CACHE_HOME's), which needs no sudo.
# shellcheck disable=SC2034 # for the scripts that source it
if [ -n "${TESSARIN_CACHE:-}" ]; then
    tessarin_cache=$TESSARIN_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    tessarin_cache=/var/cache/tessarin
else
    tessarin_cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessarin
fi
