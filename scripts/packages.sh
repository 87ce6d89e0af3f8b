#!/usr/bin/env bash
# The one list of Debian packages the project needs, and the step that installs
# whatever of it is missing. Sourced by scripts/run, scripts/test and scripts/bench.
ORLAVO_PACKAGES=(
  cmake g++ make pkg-config ninja-build clang-format
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-multimedia-dev libqt6multimedia6
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libgl-dev libxkbcommon-dev
  libespeak-ng-dev espeak-ng-data espeak-ng
  flite1-dev
  libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-de-de hunspell-fr hunspell-es hunspell-ru
  libuchardet-dev libsoxr-dev zlib1g-dev
  lame ffmpeg
  poppler-utils libpoppler-cpp-dev catdoc unzip zip qpdf
  libgtest-dev libgmock-dev libbenchmark-dev
  pulseaudio pulseaudio-utils
  xvfb xauth imagemagick adwaita-icon-theme openbox
  appstream desktop-file-utils librsvg2-bin dpkg-dev
  qt6-qpa-plugins qt6-translations-l10n
)
# Only scripts/fuzz needs these: clang with its sanitizer and libFuzzer runtimes (a
# recommendation of clang, so not brought in by it here) and llvm-symbolizer for reports.
ORLAVO_FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm-14)

orlavo_install_packages() { # [package...], by default the project's list
  local missing=()
  local p
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${ORLAVO_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || true
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
