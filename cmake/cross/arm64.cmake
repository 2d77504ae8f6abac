# 64-bit ARM (Debian's arm64): Raspberry Pi 3 and later on a 64-bit system, ARM laptops.
set(TESSARIN_CROSS_PROCESSOR aarch64)
set(TESSARIN_CROSS_TRIPLET aarch64-linux-gnu)
set(TESSARIN_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
