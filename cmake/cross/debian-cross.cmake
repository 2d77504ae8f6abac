# Cross-building for a Debian architecture on a Debian build machine: Debian's own cross
# compiler, and the target's libraries (Qt among them) installed beside the build machine's
# under their multiarch folder. Included by the toolchain file of each architecture, which
# sets TESSARIN_CROSS_PROCESSOR, TESSARIN_CROSS_TRIPLET and TESSARIN_CROSS_QEMU.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${TESSARIN_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${TESSARIN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TESSARIN_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TESSARIN_CROSS_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${TESSARIN_CROSS_TRIPLET}-pkg-config)
# Programs come from the build machine; libraries and headers from the target's folders,
# which on a multiarch system lie under / itself.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Qt's code generators and translation tools are the build machine's own.
if(NOT DEFINED QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools are")
endif()

# The target's programs (tests, and the tools the build runs) run under qemu-user, which
# finds the target's loader and libraries in their multiarch folders under /.
find_program(TESSARIN_CROSS_EMULATOR ${TESSARIN_CROSS_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSARIN_CROSS_EMULATOR} -L /)

# A program of the other byte order (TESSARIN_CROSS_FOREIGN_BYTE_ORDER: s390x's big-endian on
# a little-endian PC) meets the build machine's own X server under the emulator. The X
# protocol lets the two differ, but the server sends its reply to MIT-SHM's CreateSegment
# with the sequence number unswapped, and the client's connection breaks at its first shared
# image. Qt then draws through the X protocol itself, as on a display without MIT-SHM.
if(TESSARIN_CROSS_FOREIGN_BYTE_ORDER)
    find_program(TESSARIN_CROSS_ENV env REQUIRED)
    list(PREPEND CMAKE_CROSSCOMPILING_EMULATOR ${TESSARIN_CROSS_ENV} QT_XCB_NO_MITSHM=1)
endif()
