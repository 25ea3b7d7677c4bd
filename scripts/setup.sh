# Shared by scripts/run and scripts/test: installs what is missing and builds.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-dejavu-core fonts-comfortaa
  librsvg2-bin python3)
# The browser build's site (web/build.sh): the precompressed copies of its big files.
WEB_SITE_PACKAGES=(brotli gzip)
# The hygiene gates of scripts/test (clang 14 syntax check, format check) and the opt-in tidy target.
GATE_PACKAGES=(clang-14 clang-format-14 clang-tidy-14 python3)

# install_packages [EXTRA_PACKAGE…]: PACKAGES and the extras, those not yet installed.
install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Only for scripts/fuzz: libFuzzer comes with clang's runtime package, which clang merely recommends.
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)

install_fuzz_packages() {
  local saved=("${PACKAGES[@]}")
  PACKAGES=("${FUZZ_PACKAGES[@]}")
  install_packages
  local status=$?
  PACKAGES=("${saved[@]}")
  return $status
}

# configure DIR BUILD_TYPE [cmake options…]: also writes DIR/compile_commands.json.
configure() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# build DIR BUILD_TYPE [cmake options…]
build() {
  configure "$@" && cmake --build "$1" -j "$(nproc)"
}

# The browser test: Debian's Chromium and node with npm; puppeteer-core from npm, as locked in web/test/.
install_web_test_packages() {
  local missing=() p
  for p in chromium nodejs npm; do
    # node and npm may come from another package than Debian's; only a missing command needs one.
    case "$p" in
      nodejs) command -v node >/dev/null 2>&1 && continue ;;
      npm) command -v npm >/dev/null 2>&1 && continue ;;
    esac
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
  fi
  local modules="$ROOT/web/test/node_modules"
  if [ ! -f "$modules/.locked" ] || ! cmp -s "$modules/.locked" "$ROOT/web/test/package-lock.json"; then
    (cd "$ROOT/web/test" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error) || return 1
    cp "$ROOT/web/test/package-lock.json" "$modules/.locked"
  fi
}
