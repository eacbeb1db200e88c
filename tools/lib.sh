# Shared by tools/test, tools/run and tools/bench: packages, build, Wine prefix, display.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
TEMPLATE_PREFIX="$BUILD/wine/prefix"
SCREENSHOTS="$BUILD/screenshots"

export WINEDEBUG=-all
# No Mono or Gecko prompts; and no winemenubuilder, which would turn every recent document into
# a desktop menu entry of the Linux user.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

log() { printf '[tessaro] %s\n' "$*" >&2; }

# Installs the Debian packages the build and the tests need, once; quick when all are there.
ensure_packages() {
  local need=()
  command -v cmake >/dev/null || need+=(cmake)
  command -v ninja >/dev/null || need+=(ninja-build)
  command -v g++ >/dev/null || need+=(g++)
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(mingw-w64)
  command -v wine >/dev/null || need+=(wine)
  [ -x /usr/lib/wine/wine64 ] || need+=(wine64)
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v xdotool >/dev/null || need+=(xdotool)
  command -v convert >/dev/null && convert -version 2>/dev/null | grep -q ImageMagick || need+=(imagemagick)
  [ -d /usr/share/wine/fonts ] || need+=(fonts-wine)
  [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  command -v xauth >/dev/null || need+=(xauth)
  # Turns what the test printer wrote back into text, page by page.
  command -v gs >/dev/null || need+=(ghostscript)
  if [ ${#need[@]} -gt 0 ]; then
    log "installing: ${need[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  fi
}

# A compiler cache when the machine has one, for each checkout on its own. Checkouts side by
# side must not share objects: the cache checks a cached object's headers where the first
# checkout had them, so a header changed in one checkout let another reuse objects built
# against the old one (seen as bars that never painted).
compiler_launcher() {
  command -v ccache >/dev/null || return 0
  echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
}

configure_native() {
  # shellcheck disable=SC2046
  cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug $(compiler_launcher) >/dev/null
}

configure_windows() {
  # shellcheck disable=SC2046
  cmake -S "$ROOT" -B "$BUILD/win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$ROOT/tools/wine-exec" $(compiler_launcher) >/dev/null
}

# Configures and builds the native tree (portable core and its tests) and the Windows tree.
build_all() {
  configure_native
  cmake --build "$BUILD/native"
  configure_windows
  cmake --build "$BUILD/win"
}

build_windows() {
  configure_windows
  cmake --build "$BUILD/win" --target Tessaro
}

# A prefix made once per build folder and copied wherever a clean one is needed.
make_template_prefix() {
  [ -f "$TEMPLATE_PREFIX/.tessaro-ready" ] && return 0
  log "creating the Wine prefix (one-off)"
  rm -rf "$TEMPLATE_PREFIX"
  mkdir -p "$(dirname "$TEMPLATE_PREFIX")"
  WINEPREFIX="$TEMPLATE_PREFIX" wine wineboot -i </dev/null >/dev/null 2>&1
  # Fonts: Debian's Wine only reads them from C:\windows\Fonts.
  local fonts="$TEMPLATE_PREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in /usr/share/wine/fonts/*; do ln -sf "$f" "$fonts/"; done
  local reg="$BUILD/wine/setup.reg"
  cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="shot"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"shot"="1280x1024"
REG
  WINEPREFIX="$TEMPLATE_PREFIX" wine regedit /S "$reg" </dev/null >/dev/null 2>&1
  WINEPREFIX="$TEMPLATE_PREFIX" wineserver -w
  touch "$TEMPLATE_PREFIX/.tessaro-ready"
}

SMALL_VOLUME="$BUILD/wine/small-volume"
# A small volume the tests can fill to the last byte, to see what a store does on a full disk:
# a 1 MiB tmpfs, seen by Wine as drive T:. Only where the machine lets us mount one (root with
# the right to mount); elsewhere the tests that need it say so and skip.
mount_small_volume() {
  [ "$(id -u)" = 0 ] || return 0
  mkdir -p "$SMALL_VOLUME"
  if mountpoint -q "$SMALL_VOLUME"; then umount "$SMALL_VOLUME" 2>/dev/null || return 0; fi
  mount -t tmpfs -o size=1m,mode=0777 tessaro-small-volume "$SMALL_VOLUME" 2>/dev/null || {
    log "no small volume: mounting a tmpfs is not allowed here"
    return 0
  }
  export TESSARO_SMALL_VOLUME_DIR="$SMALL_VOLUME" TESSARO_SMALL_VOLUME='T:\'
}

# Maps the small volume, when there is one, as drive T: of a prefix.
map_small_volume() {
  [ -n "${TESSARO_SMALL_VOLUME_DIR:-}" ] || return 0
  ln -sfn "$TESSARO_SMALL_VOLUME_DIR" "$1/dosdevices/t:"
}

unmount_small_volume() {
  if [ -n "${TESSARO_SMALL_VOLUME_DIR:-}" ] && mountpoint -q "$TESSARO_SMALL_VOLUME_DIR"; then
    umount "$TESSARO_SMALL_VOLUME_DIR" 2>/dev/null || true
  fi
}

STARTED_XVFB=""
# Uses the current display, or starts an Xvfb one when there is none (or when asked to).
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && [ -z "${TESSARO_OWN_DISPLAY:-}" ]; then return 0; fi
  # Xvfb picks a free display itself and writes its number, so runs side by side never collide.
  local numfile
  numfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  STARTED_XVFB=$!
  for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.05; done
  local n
  n="$(head -n1 "$numfile")"
  rm -f "$numfile"
  [ -n "$n" ] || { log "Xvfb did not start"; return 1; }
  export DISPLAY=":$n"
  log "display $DISPLAY (Xvfb pid $STARTED_XVFB)"
}

# One wineserver for the whole run, warmed up so Wine's services never hold our pipes.
start_wineserver() {
  export WINEPREFIX="$1"
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
}

stop_everything() {
  unmount_small_volume
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  if [ -n "$STARTED_XVFB" ]; then kill "$STARTED_XVFB" 2>/dev/null || true; wait "$STARTED_XVFB" 2>/dev/null || true; fi
}
