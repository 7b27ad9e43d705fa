#pragma once

#include <QApplication>

// One QApplication for a whole widget test program. It is never destroyed:
// tearing it down among the other statics at exit crashes inside Qt.
inline QApplication& shellkitApp()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}
