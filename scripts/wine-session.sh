# Sourced by test.sh and run.sh: a virtual display and a persistent Wine server.
#   start_xvfb [SCREEN]   starts Xvfb on a free display and exports DISPLAY; SCREEN is its
#                         size and depth, 1280x1024x24 unless given
#   use_wine10            from here on, wine, wineserver and wineboot are those of the
#                         Wine 10 root (scripts/wine10-root.sh, prepared when needed), which
#                         runs the 32-bit programs; without it, this machine's Wine
#   start_wine PREFIX     exports WINEPREFIX, starts a persistent wineserver, boots the prefix
#   stop_session          stops both (also run on exit)

kadrel_xvfb_pid=""
kadrel_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
kadrel_wine_fonts=/usr/share/wine/fonts

use_wine10() {
  local root
  root=$("$kadrel_scripts/wine10-root.sh" | tail -n 1)
  export KADREL_WINE10_ROOT=$root
  kadrel_wine_fonts=$root/usr/share/wine/fonts
  wine() { "$kadrel_scripts/wine10-enter.sh" wine "$@"; }
  wineserver() { "$kadrel_scripts/wine10-enter.sh" /usr/lib/x86_64-linux-gnu/wine/wineserver "$@"; }
  wineboot() { "$kadrel_scripts/wine10-enter.sh" wineboot "$@"; }
}

start_xvfb() {
  local n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${1:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  kadrel_xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

start_wine() {
  export WINEPREFIX="$1" WINEDEBUG=-all
  # No Mono or Gecko: keeps wineboot from offering to install them. No winedbg: a program
  # that crashes ends at once with a failure code instead of waiting in the debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  mkdir -p "$WINEPREFIX"
  # Wine's background services otherwise hold the caller's pipes open (ctest would hang).
  # A server already running for the prefix (the benchmarks start theirs with a trace)
  # makes this one end with status 2, and is the one wanted.
  wineserver -p >/dev/null 2>&1 </dev/null || (($? == 2))
  wineboot -i >/dev/null 2>&1 </dev/null
  # This Wine build does not find its own fonts (MS Sans Serif, Tahoma, Marlett for the
  # title-bar buttons) in its data folder; the prefix's Fonts folder is always searched.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [[ -d $kadrel_wine_fonts && -d "$fonts" && ! -e "$fonts/sserife.fon" ]]; then
    cp -n "$kadrel_wine_fonts"/* "$fonts/"
  fi
}

stop_session() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [[ -n "$kadrel_xvfb_pid" ]]; then kill "$kadrel_xvfb_pid" 2>/dev/null || true; kadrel_xvfb_pid=""; fi
}
