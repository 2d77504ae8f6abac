# 32-bit ARM with hardware floating point (Debian's armhf): Raspberry Pi 2 and later on a
# 32-bit system.
set(TESSARIN_CROSS_PROCESSOR armv7l)
set(TESSARIN_CROSS_TRIPLET arm-linux-gnueabihf)
set(TESSARIN_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
