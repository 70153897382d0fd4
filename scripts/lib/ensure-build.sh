# Sourced by the soak scripts: sets `root` and `build` (BUILD_DIR, or build/dev configured with the
# dev preset when it has never been), and `ensure_build TARGET...` builds what the script runs.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build/dev}

ensure_build() {
    if [ ! -f "$build/build.ninja" ]; then
        if [ -z "${BUILD_DIR:-}" ]; then
            (cd "$root" && cmake --preset dev)
        else
            cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
        fi
    fi
    cmake --build "$build" --target "$@"
}
