# Read by Qt's own build before Qt 6.7, which cannot batch its sources: compiles the text
# shaper that Qt bundles as one source, as its makers build it themselves. File by file, its
# 54 sources take as long as a hundred of Qt's own; in one batch, about a third of that.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL set_target_properties BundledHarfbuzz
               PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
