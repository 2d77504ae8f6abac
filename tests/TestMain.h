// Runs a QtTest class inside the program's own application object, so that widget
// tests see the same fonts, style and error handling as the program, and its windows are
// placed as the program's are (in the browser: on the page).
#pragma once

#include "Application.h"
#include "Platform.h"

#include <QTest>

#define TESSARIN_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        Application app(argc, argv);                                                               \
        platform::prepareWindows();                                                                \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
