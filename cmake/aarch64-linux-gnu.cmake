# Cross-building for 64-bit ARM Linux with Debian's cross compiler, against the arm64 libraries that are installed
# beside the host's, or unpacked into build/arm64-root where they cannot be (tools/scripts/install-packages.sh). The
# programs run under user-mode emulation.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)

set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")
set(ENV{PKG_CONFIG_PATH} ${CMAKE_CURRENT_LIST_DIR}/../build/arm64-root/usr/lib/pkgconfig)
