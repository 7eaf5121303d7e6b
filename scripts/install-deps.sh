#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, skipping
# those already present so that a warm machine pays nothing.
#   SKIP_DEPS=1   installs nothing (make SKIP_DEPS=1 ...): where apt is not
#                 available, the packages below (or their namesakes) are
#                 installed by hand.
set -euo pipefail
if [ "${SKIP_DEPS:-}" = 1 ]; then
  echo "SKIP_DEPS=1: no packages installed; the build takes what is there (scripts/install-deps.sh lists what it needs)"
  exit 0
fi
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  # The window layer reads the frame and the work area from X11.
  libxcb1-dev
  qt6-base-dev libgl-dev libxcb1-dev
  qt6-translations-l10n
  libjpeg62-turbo-dev
  # The graph saved as SVG.
  qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig locales ccache
  desktop-file-utils appstream
  xdg-utils
  # The window tests: a private X server, a window manager and the tools
  # that drive and read the windows.
  xvfb xauth openbox xdotool wmctrl x11-utils
  # The clipboard read back as another program reads it.
  xclip
  # The desktops users have: XFCE's window manager (with its settings
  # service on a session bus) and monitors set with xrandr.
  xfwm4 xfconf dbus x11-xserver-utils
  # The Wayland window tests: the sway compositor with XWayland, Qt's
  # Wayland platform, the X access control for XWayland and the reading of
  # sway's window tree.
  sway xwayland qt6-wayland jq
  # The clipboard read back on a Wayland session.
  wl-clipboard
  # Live data on a FUSE mount, which inotify cannot see into.
  bindfs fuse3
  # Qt's GTK platform theme, as Debian's Qt recommends it: the dialog tests
  # show that the program keeps to Qt's own dialogs under it.
  qt6-gtk-platformtheme
  # The printing and PDF tests render the page.
  poppler-utils
  # bench/batch_bench.sh takes each run's peak memory from it.
  time
)
for option in "$@"; do
  case "$option" in
    # make fuzz: clang with its libFuzzer and sanitizer runtimes.
    --with-fuzz) packages+=(clang) ;;
    # make check-format and make tidy: Debian's default clang-format and
    # clang-tidy, so everyone lays out and checks the code with one version.
    --with-style) packages+=(clang-format clang-tidy) ;;
  esac
done
# Without Debian's package tools nothing can be found or installed here.
needs_apt() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "apt-get is not available here${1:+ to install: $1}." >&2
    echo "Install the packages listed in scripts/install-deps.sh by hand, then build with make SKIP_DEPS=1." >&2
    exit 1
  fi
}
command -v dpkg-query >/dev/null || needs_apt
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
if [ ${#missing[@]} -gt 0 ]; then
  needs_apt "${missing[*]}"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The fuzzer and sanitizer runtimes come in a package named after the major
# version of the clang that is installed.
if [[ " $* " == *" --with-fuzz "* ]]; then
  clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -1)
  runtime=libclang-rt-${clang_major}-dev
  if ! dpkg-query -W -f='${Status}' "$runtime" 2>/dev/null | grep -q "install ok installed"; then
    needs_apt "$runtime"
    echo "Installing: $runtime"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$runtime"
  fi
fi
# A Danish locale (decimal comma) lets the tests show that the program's
# text formats ignore the user's regional settings; an English one that its
# dialogs stay Danish in an English session.
for wanted in da_DK en_US; do
  if ! locale -a 2>/dev/null | grep -qi "^$wanted\.utf-\?8$"; then
    if [ -f /etc/locale.gen ]; then
      $SUDO sed -i "s/^# *$wanted.UTF-8 UTF-8/$wanted.UTF-8 UTF-8/" /etc/locale.gen
      grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen || echo "$wanted.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
      $SUDO locale-gen >/dev/null || true
    fi
  fi
done
