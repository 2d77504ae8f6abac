# IBM Z (Debian's s390x): the big-endian machine among Debian's architectures, where the
# suite shows whether anything the program reads or writes depends on the byte order.
set(TESSARIN_CROSS_PROCESSOR s390x)
set(TESSARIN_CROSS_TRIPLET s390x-linux-gnu)
set(TESSARIN_CROSS_QEMU qemu-s390x)
# Not the byte order of the PC that builds it and runs it under emulation.
set(TESSARIN_CROSS_FOREIGN_BYTE_ORDER ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
