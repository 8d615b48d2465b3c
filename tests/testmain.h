// A test's main() with the program's own application object, so the code
// under test sees App::instance() as the program does.
#pragma once

#include <QTest>

#include "app/app.h"

#define VELMORA_TEST_MAIN(TestObject)            \
    int main(int argc, char **argv)              \
    {                                            \
        App app(argc, argv);                     \
        TestObject test;                         \
        return QTest::qExec(&test, argc, argv);  \
    }
