# Shared by scripts/run and scripts/test: installs what is missing and builds.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(build-essential cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libcli11-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-dejavu-core fonts-comfortaa)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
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

# build DIR BUILD_TYPE [cmake options…]
build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
