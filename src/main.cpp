// The program: one QApplication, then Module1's start-up takes over.
#include "shell/Module1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return Module1::runProgram(app);
}
