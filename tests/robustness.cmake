# Robustness checks: a long soak on the real window, whatever can be typed or pasted into
# the edit boxes, a leak check under valgrind and a bounded fuzzing run of the roll.

set(robustness_dir ${CMAKE_CURRENT_SOURCE_DIR}/robustness)

# A million rolls in the normal build (about 20 s). The sanitizer build takes several times
# as long per roll and holds freed memory in quarantine (half a gigabyte over a million
# rolls); the paths it checks are the same every roll, so it soaks a fifth of that.
if(TESSARIN_SANITIZE)
    set(soak_rolls 200000)
else()
    set(soak_rolls 1000000)
endif()
tessarin_add_qtest(tst_soak
    SOURCES ${robustness_dir}/tst_soak.cpp WindowControls.h TestMain.h
    LIBS tessarin_ui)
target_include_directories(tst_soak PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(tst_soak PRIVATE TESSARIN_SOAK_ROLLS=${soak_rolls}
    $<$<BOOL:${TESSARIN_SANITIZE}>:TESSARIN_SANITIZE>)

tessarin_add_qtest(tst_typed_input
    SOURCES ${robustness_dir}/tst_typed_input.cpp WindowControls.h TestMain.h
    LIBS tessarin_ui)
target_include_directories(tst_typed_input PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# The leak check: a whole session under valgrind's memcheck. Only in the normal build, as
# valgrind and the sanitizers cannot watch the same process.
find_program(VALGRIND_EXECUTABLE valgrind)
if(NOT TESSARIN_SANITIZE AND VALGRIND_EXECUTABLE)
    add_executable(memcheck_run
        ${robustness_dir}/memcheck_run.cpp WindowControls.h)
    target_include_directories(memcheck_run PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(memcheck_run PRIVATE tessarin_ui Qt6::Test)
    tessarin_strict(memcheck_run)
    add_test(NAME memcheck_session
        COMMAND ${VALGRIND_EXECUTABLE} --tool=memcheck --error-exitcode=99 --leak-check=full
            --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=no
            --num-callers=30 --suppressions=${robustness_dir}/valgrind.supp
            $<TARGET_FILE:memcheck_run>)
    set_tests_properties(memcheck_session PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 240)
elseif(NOT TESSARIN_SANITIZE)
    message(WARNING "valgrind not found: the leak check memcheck_session is left out")
endif()

# A bounded fuzzing run of the roll. libFuzzer comes with clang, not with the compiler of
# the main build, so the target is compiled apart with clang++ and its own sanitizers.
find_program(TESSARIN_FUZZ_CXX NAMES clang++ clang++-14)
if(TESSARIN_FUZZ_CXX)
    set(fuzz_roll ${CMAKE_CURRENT_BINARY_DIR}/fuzz_roll)
    add_custom_command(OUTPUT ${fuzz_roll}
        COMMAND ${TESSARIN_FUZZ_CXX} -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Werror
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR} ${robustness_dir}/fuzz_roll.cpp
            ${PROJECT_SOURCE_DIR}/src/dice_roll.cpp -o ${fuzz_roll}
        DEPENDS ${robustness_dir}/fuzz_roll.cpp ${PROJECT_SOURCE_DIR}/src/dice_roll.cpp
            ${PROJECT_SOURCE_DIR}/src/dice_roll.h ${CMAKE_CURRENT_SOURCE_DIR}/MemoryDiceView.h
        COMMENT "Building the roll's fuzzing target with clang++"
        VERBATIM)
    add_custom_target(fuzz_roll_target ALL DEPENDS ${fuzz_roll})
    # Fixed seed and a bounded number of runs, so every run tries the same inputs; the
    # time limit only caps a slow machine. A crashing input is kept in the build tree.
    add_test(NAME fuzz_roll
        COMMAND ${fuzz_roll} -seed=1 -runs=2000000 -max_total_time=20 -max_len=64
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz_roll-)
    set_tests_properties(fuzz_roll PROPERTIES TIMEOUT 120)
else()
    message(WARNING "clang++ not found: the fuzzing run fuzz_roll is left out")
endif()
