# Sourced by test.sh and run.sh: a virtual display and a persistent Wine server.
#   start_xvfb [SCREEN]   starts Xvfb on a free display and exports DISPLAY; SCREEN is its
#                         size and depth, 1280x1024x24 unless given
#   use_wine10            from here on, wine, wineserver and wineboot are those of the
#                         Wine 10 root (scripts/wine10-root.sh, prepared when needed), which
#                         runs the 32-bit programs; without it, this machine's Wine
#   make_prefix PREFIX    exports WINEPREFIX and Wine's settings; PREFIX becomes a fresh copy
#                         of this machine's prefix for the Wine in use, made when needed
#   start_wine PREFIX     make_prefix, then starts a persistent wineserver, boots the prefix;
#                         on the session's own virtual display, windows go unmanaged
#   wine10_where_32bit_runs
#                         after use_wine10, when this machine's kernel runs no 32-bit code
#                         (or KADREL_EMULATED_MACHINE=always): starts the emulated machine of
#                         scripts/wine10-vm.sh, where Wine 10 runs from then on
#   wine10_vm_report      prints what the emulated machine says of itself, for failures
#   stop_session          stops them all (also run on exit)

kadrel_xvfb_pid=""
kadrel_vm_session=""
kadrel_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
kadrel_wine_fonts=/usr/share/wine/fonts

use_wine10() {
  local root
  root=$("$kadrel_scripts/wine10-root.sh" | tail -n 1)
  export KADREL_WINE10_ROOT=$root
  kadrel_wine_fonts=$root/usr/share/wine/fonts
  wine() { "$kadrel_scripts/wine10-enter.sh" wine "$@"; }
  wineserver() { wine10_detached /usr/lib/x86_64-linux-gnu/wine/wineserver "$@"; }
  wineboot() { wine10_detached wineboot "$@"; }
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

# Wine's settings for every command of the session. Wine names files in the locale's
# character set: in the C locale it cannot make "notes d'été.txt", so the locale is one that
# every Debian has, whatever the caller's.
wine_settings() {
  export WINEPREFIX="$1" WINEDEBUG=-all LC_ALL=C.UTF-8
  unset LANGUAGE
  # No Mono or Gecko: keeps wineboot from offering to install them. No winedbg: a program
  # that crashes ends at once with a failure code instead of waiting in the debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
}

# Making a prefix takes from seconds to a quarter of an hour (in the emulated machine under
# load), so each Wine's prefix is made once per machine, kept in a cache folder as the Wine 10
# root is, and every session starts from a copy of its own: no run sees what another left in
# its registry or files. The cached prefix is made again when missing, made by another recipe
# or another Wine, or when a copy of it does not boot.
kadrel_prefix_cache=${KADREL_PREFIX_CACHE:-/var/cache/kadrel/wine-prefixes}
# Changing how a prefix is made: change this too, so that older ones are made again.
kadrel_prefix_recipe="kadrel-prefix 1: first process idle, server waited for; Wine's fonts in Fonts"
kadrel_prefix_copied=""

# The cached prefix's folder for the Wine in use: named after the recipe, the Wine and the user.
cached_prefix_path() {
  local wine_build
  if [[ -n ${KADREL_WINE10_ROOT:-} ]]; then
    wine_build="wine10-root $KADREL_WINE10_ROOT $(cat "$KADREL_WINE10_ROOT/.kadrel-recipe")"
    [[ -n ${KADREL_WINE10_VM:-} ]] && wine_build+=" in the emulated machine"
  else
    wine_build="$(command -v wine) $(command wine --version 2>/dev/null)"
  fi
  local key
  key=$(printf '%s\n' "$kadrel_prefix_recipe" "$wine_build" "$WINEDLLOVERRIDES" | sha256sum)
  echo "$kadrel_prefix_cache/$(id -u)-${key:0:16}"
}

# A new prefix is made on its own before anything runs in it. Its first process starts its
# setup (wineboot --init) and waits for it at most five minutes, then goes on while the setup
# still runs. In the emulated machine the setup takes about that long, and a wineboot -i
# going on at that moment sets the prefix up a second time beside the first (seen to leave
# the 32-bit half unfinished, its installer spinning). So the first process does nothing
# itself (wineboot's help; when its wait ran out, it may not even find its own DLLs yet, and
# its status says nothing), and the wait for Wine's server to end covers the whole setup,
# however long; the first copy's boot then judges the prefix. It is made beside PREFIX,
# where Wine sees files (the Wine 10 root and the emulated machine see the source and build
# folders, not the cache), then moved into the cache whole.
make_cached_prefix() {  # make_cached_prefix CACHED PREFIX
  local cached=$1 making
  making=$(mktemp -d "$(dirname "$2")/.wineprefix-making.XXXXXX")
  echo "wine-session: making the Wine prefix for this machine (once) in $cached" >&2
  local prefix=$WINEPREFIX
  export WINEPREFIX=$making
  wineboot --help >/dev/null 2>&1 </dev/null || true
  wineserver -w >/dev/null 2>&1 </dev/null
  export WINEPREFIX=$prefix
  # This Wine build does not find its own fonts (MS Sans Serif, Tahoma, Marlett for the
  # title-bar buttons) in its data folder; the prefix's Fonts folder is always searched.
  local fonts="$making/drive_c/windows/Fonts"
  if [[ ! -d $fonts ]]; then
    echo "wine-session: Wine made no prefix in $making" >&2
    rm -rf --one-file-system "$making"
    return 1
  fi
  [[ -d $kadrel_wine_fonts ]] && cp -n "$kadrel_wine_fonts"/* "$fonts/"
  # The name of the server's folder under /tmp, which each copy's server chooses anew.
  rm -f "$making/wineserver"
  echo "$kadrel_prefix_recipe" >"$making/.kadrel-prefix-made"
  mkdir -p "$kadrel_prefix_cache" 2>/dev/null || {
    sudo mkdir -p "$kadrel_prefix_cache" && sudo chown "$(id -u):$(id -g)" "$kadrel_prefix_cache"
  } || return
  local partial="$cached.partial.$$"
  rm -rf --one-file-system "$partial"
  cp -a "$making" "$partial" && rm -rf --one-file-system "$making" || return
  rm -rf --one-file-system "$cached"
  mv -T "$partial" "$cached"
}

make_prefix() {  # make_prefix PREFIX: also exports WINEPREFIX and Wine's settings
  wine_settings "$1"
  [[ $kadrel_prefix_copied == "$WINEPREFIX" ]] && return 0  # this session's copy
  local cached
  cached=$(cached_prefix_path)
  if [[ "$(cat "$cached/.kadrel-prefix-made" 2>/dev/null)" != "$kadrel_prefix_recipe" ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    make_cached_prefix "$cached" "$WINEPREFIX" || return
  fi
  if [[ -e $WINEPREFIX ]]; then rm -rf --one-file-system "$WINEPREFIX"; fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  cp -a --reflink=auto "$cached" "$WINEPREFIX" || return
  kadrel_prefix_copied=$WINEPREFIX
}

# Without a window manager (the session's own virtual display has none), Wine waits 2 s for
# every managed window that is hidden or destroyed; unmanaged windows go at once, with the
# same geometry. On a desktop, its window manager frames Kadrel's windows as usual.
set_window_management() {
  local key='HKCU\Software\Wine\X11 Driver'
  if [[ -n $kadrel_xvfb_pid ]]; then
    wine reg add "$key" /v Managed /d N /f >/dev/null 2>&1
  else
    wine reg delete "$key" /v Managed /f >/dev/null 2>&1 || true
  fi
}

# Wine's background services otherwise hold the caller's pipes open (ctest would hang).
# A server already running for the prefix (the benchmarks start theirs with a trace)
# makes this one end with status 2, and is the one wanted.
boot_prefix() {
  wineserver -p >/dev/null 2>&1 </dev/null || (($? == 2)) || return
  wineboot -i >/dev/null 2>&1 </dev/null
}

start_wine() {
  make_prefix "$1" || return
  local status=0
  boot_prefix || status=$?
  if ((status != 0)); then
    echo "wine-session: wineboot failed (status $status) in $WINEPREFIX, a copy of" \
      "$(cached_prefix_path); that prefix is made again" >&2
    wineserver -k >/dev/null 2>&1 || true
    rm -rf --one-file-system "$(cached_prefix_path)"
    kadrel_prefix_copied=""
    make_prefix "$1" || return
    boot_prefix || {
      echo "wine-session: wineboot failed (status $?) in a new prefix too: $WINEPREFIX" >&2
      return 1
    }
  fi
  set_window_management
}

# The smallest 32-bit Linux program: exit(0) by the 32-bit system call. Kernels built or
# booted without 32-bit support refuse it ("Exec format error"), and run no 32-bit code at
# all, not even in Wine's WoW64 mode.
kernel_runs_32bit_code() {
  local probe status=0
  probe=$(mktemp /tmp/kadrel-32bit-probe.XXXXXX)
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00' >"$probe"
  printf '\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00' >>"$probe"
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08' >>"$probe"
  printf '\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' >>"$probe"
  printf '\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >>"$probe"  # mov eax, 1; xor ebx, ebx; int 80h
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  return "$status"
}

# A Wine command whose processes hold none of the caller's pipes, wherever Wine runs (in the
# emulated machine, the caller's pipes are ssh's).
wine10_detached() {
  "$kadrel_scripts/wine10-enter.sh" sh -c 'exec "$@" </dev/null >/dev/null 2>&1' sh "$@"
}

# Wine 10 runs on this machine's own kernel, unless that runs no 32-bit code, or
# KADREL_EMULATED_MACHINE=always asks for the emulated machine anyway (to try, on a machine
# that runs 32-bit code, what the test command does on one that does not).
wine10_runs_here() {
  [[ ${KADREL_EMULATED_MACHINE:-} != always ]] && kernel_runs_32bit_code
}

wine10_where_32bit_runs() {
  wine10_runs_here && return 0
  echo "wine-session: this kernel ($(uname -r)) runs no 32-bit code; Wine 10 runs in an" \
    "emulated machine from here on (scripts/wine10-vm.sh), many times slower" >&2
  kadrel_vm_session=$(mktemp -d /tmp/kadrel-vm.XXXXXX)
  "$kadrel_scripts/wine10-vm.sh" start "$kadrel_vm_session" || return
  export KADREL_WINE10_VM=$kadrel_vm_session
}

# What the emulated machine says of itself, for a failure's report: its console's last lines,
# who runs Wine there, its memory and the prefix as it sees them.
wine10_vm_report() {
  echo "--- the emulated machine's console, last lines"
  tail -n 20 "$KADREL_WINE10_VM/console.log"
  echo "--- the emulated machine"
  "$kadrel_scripts/wine10-enter.sh" sh -c 'id; uname -r; free -m; df -h /tmp "$WINEPREFIX"
    ls -ld "$WINEPREFIX" "$WINEPREFIX/drive_c/windows/syswow64"' 2>&1 || true
}

stop_session() {
  if [[ -n "${WINEPREFIX:-}" ]]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [[ -n "$kadrel_vm_session" ]]; then
    "$kadrel_scripts/wine10-vm.sh" stop "$kadrel_vm_session" || true
    rm -rf "$kadrel_vm_session"
    kadrel_vm_session=""
    unset KADREL_WINE10_VM
  fi
  if [[ -n "$kadrel_xvfb_pid" ]]; then kill "$kadrel_xvfb_pid" 2>/dev/null || true; kadrel_xvfb_pid=""; fi
}
