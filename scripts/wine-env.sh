# Sourced: the pinned Wine environment of the project, a prefix inside the build
# tree and a virtual display when there is none.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${VOWLARK_WINEPREFIX:-$here/build/windows/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Wine picks its ANSI code page from the locale name: en_US gives 1252.
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 2>/dev/null
unset WINELOADERNOEXEC

# What ensure_display and ensure_prefix started themselves, for
# stop_what_we_started: the Xvfb's process id, and whether the Wine server of
# the prefix was started here.
VOWLARK_STARTED_XVFB=
VOWLARK_STARTED_WINESERVER=

ensure_display() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  local n=${VOWLARK_XDISPLAY:-97} started
  export DISPLAY=:$n
  started=$({
    flock 9
    if ! xdpyinfo -display ":$n" >/dev/null 2>&1; then
      rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
      setsid Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null 9>&- &
      for _ in $(seq 1 100); do
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        sleep 0.1
      done
      # The server writes its process id into its lock file.
      tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null
    fi
  } 9>"/tmp/vowlark-xvfb-$n.lock")
  VOWLARK_STARTED_XVFB=$started
}

# The process ids of the Wine servers that serve this prefix: a server works
# in its prefix's folder under /tmp/.wine-<uid>.
prefix_wineservers() {
  [ -d "$WINEPREFIX" ] || return 0
  local dir pid
  dir=/tmp/.wine-$(id -u)/server-$(stat -c %D "$WINEPREFIX")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
  for pid in $(pgrep -u "$(id -u)" -x wineserver || true); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$dir" ] && echo "$pid"
  done
}

# Ends the Wine server and the virtual display this shell started, and
# nothing that was running before.
stop_what_we_started() {
  if [ -n "$VOWLARK_STARTED_WINESERVER" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    VOWLARK_STARTED_WINESERVER=
  fi
  local pid=$VOWLARK_STARTED_XVFB
  VOWLARK_STARTED_XVFB=
  [ -n "$pid" ] || return 0
  # Only that display's server, should the id have been reused meanwhile.
  if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "^Xvfb $DISPLAY "; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
}

ensure_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  [ -n "$(prefix_wineservers)" ] || VOWLARK_STARTED_WINESERVER=1
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.vowlark-ready" ]; then
      wineboot -i >/dev/null 2>&1 9>&- || true
      wineserver -w 9>&-
      # No window manager here: unmanaged windows keep the thread from stalling
      # each time a window hides.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 9>&-
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 9>&-
      wineserver -w 9>&-
      touch "$WINEPREFIX/.vowlark-ready"
    fi
    if [ ! -f "$WINEPREFIX/.vowlark-marlett" ]; then
      # Without its symbol font Wine draws the caption buttons as letters.
      fonts="$WINEPREFIX/drive_c/windows/Fonts"
      mkdir -p "$fonts"
      cp /usr/share/wine/fonts/marlett.ttf "$fonts/" && touch "$WINEPREFIX/.vowlark-marlett"
    fi
    if [ ! -f "$WINEPREFIX/.vowlark-nodebugger" ]; then
      # A crashing test must end, not wait in the crash dialog for a click.
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 9>&-
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1 9>&-
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d 'false' /f >/dev/null 2>&1 9>&-
      # End the server those started (it holds the caller's files); the
      # persistent one below replaces it.
      wineserver -k 9>&- || true
      touch "$WINEPREFIX/.vowlark-nodebugger"
    fi
    # A persistent server saves the start-up of one per process, and the Wine
    # services started now stay up; start them detached from every file the
    # caller has open, or they would hold a test runner's pipes open forever.
    (
      set +e
      for fd in $(ls /proc/$BASHPID/fd); do
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
      done
      exec </dev/null >/dev/null 2>&1
      wineserver -p   # fails harmlessly when a server is already up
      wineboot
      # The desktop window's process starts with the first window.
      wine rundll32.exe user32.dll,GetDesktopWindow
    )
  ) 9>"$WINEPREFIX.lock"
}
