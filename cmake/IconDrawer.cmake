# The icon drawer (dist/icon_png), which writes the program icon as PNG at a given size:
# TESSARIN_ICON_DRAWER is its command, TESSARIN_ICON_DRAWER_TARGET the target that builds it.
# For a processor that runs it (the build machine's, or another's under emulation) it is built
# with the program; for one without an emulator (a Debian cross build) and for the browser, it is
# made for the build machine, with the build machine's compiler, flags and Qt.
if(CMAKE_CROSSCOMPILING AND (NOT CMAKE_CROSSCOMPILING_EMULATOR OR EMSCRIPTEN))
    set(TESSARIN_BUILD_CXX c++ CACHE STRING
        "The build machine's C++ compiler, for the icon drawer of a cross build")
    set(TESSARIN_BUILD_CXXFLAGS "" CACHE STRING "Its compiler flags")
    set(TESSARIN_BUILD_LDFLAGS "" CACHE STRING "Its linker flags")
    include(ExternalProject)
    set(_icon_png_dir ${PROJECT_BINARY_DIR}/dist/icon_png)
    ExternalProject_Add(icon_png_for_build
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/dist/icon_png
        BINARY_DIR ${_icon_png_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_CXX_COMPILER=${TESSARIN_BUILD_CXX}
                   -DCMAKE_CXX_FLAGS=${TESSARIN_BUILD_CXXFLAGS}
                   -DCMAKE_EXE_LINKER_FLAGS=${TESSARIN_BUILD_LDFLAGS}
                   -DTESSARIN_WARNINGS_AS_ERRORS=${TESSARIN_WARNINGS_AS_ERRORS}
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${_icon_png_dir}/icon_png)
    set(TESSARIN_ICON_DRAWER ${_icon_png_dir}/icon_png)
    set(TESSARIN_ICON_DRAWER_TARGET icon_png_for_build)
else()
    add_subdirectory(${PROJECT_SOURCE_DIR}/dist/icon_png ${PROJECT_BINARY_DIR}/dist/icon_png)
    set(TESSARIN_ICON_DRAWER ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:icon_png>)
    set(TESSARIN_ICON_DRAWER_TARGET icon_png)
endif()
