# Shared by ./run and ./check: install what is missing, then configure and build.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libqt6sql6-sqlite
    libsqlitecpp-dev libsqlite3-dev libpugixml-dev libxml2-dev libshp-dev libgsf-1-dev libxlsxwriter-dev
    libgtest-dev libgmock-dev fonts-wqy-microhei unzip poppler-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local preset=${1:-default}
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}
