# 64-bit RISC-V (Debian's riscv64), among Debian's release architectures from Debian 13 on.
set(TESSARIN_CROSS_PROCESSOR riscv64)
set(TESSARIN_CROSS_TRIPLET riscv64-linux-gnu)
set(TESSARIN_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
