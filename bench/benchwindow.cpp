// The program itself, started the way the user starts it, with the window
// probe (windowprobe.cpp) installed as its application object comes up.
#include "app/startup.h"

int main(int argc, char **argv)
{
    return ProgramEntry(argc, argv);
}
