# Sourced by the other scripts: installs the Debian 12 packages the build, the tests and the
# programs need, and does nothing (quickly) when they are all there already.
QUILL_PACKAGES=(
    build-essential cmake ninja-build clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-liberation
    xvfb xauth xdotool x11-utils x11-apps imagemagick
    poppler-utils desktop-file-utils
    dpkg-dev file lintian appstream
    sway weston grim wtype qt6-wayland jq pkg-config libwayland-bin libwayland-dev
    libxkbcommon-dev x11-xkb-utils
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus
    xclip wl-clipboard
)

quill_install_deps() {
    local missing=()
    local pkg
    for pkg in "${QUILL_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
